#include "userdic/dic_catalogue.h"

#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace {

std::optional<QByteArray> f_file_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

// UTF-8 with its mark skipped; a text that is not valid UTF-8 yields no lines.
QStringList f_utf8_lines(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return {};
  return platform::split_lines(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
}

// A byte-order mark is honoured; otherwise the system code page.
QStringList f_code_page_lines(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return f_utf8_lines(bytes);
  return platform::split_lines(platform::from_code_page(bytes));
}

}  // namespace

void s_dic_list_load(TfMain& f) {
  f.lb_dic_name->clear();
  f.lb_dic_num->clear();
  std::optional<QByteArray> names;
  std::optional<QByteArray> attributes;
  for (const auto& [bytes, path] : {std::pair{&names, f.catalogue_name_path}, {&attributes, f.catalogue_attr_path}}) {
    *bytes = f_file_bytes(path);
    if (!*bytes) {
      platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be opened."));
      return;
    }
  }
  const bool unicode = f.rbMainte0->isChecked() || f.rbUnicode1->isChecked();
  QStringList name_lines = unicode ? f_utf8_lines(*names) : f_code_page_lines(*names);
  QStringList attribute_lines = unicode ? f_utf8_lines(*attributes) : f_code_page_lines(*attributes);
  if (unicode && name_lines.isEmpty()) {
    name_lines = f_code_page_lines(*names);
    attribute_lines = f_code_page_lines(*attributes);
  }
  f.lb_dic_name->addItems(name_lines);
  f.lb_dic_num->addItems(attribute_lines);
}
