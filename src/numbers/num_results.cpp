#include "numbers/num_results.h"

#include <QObject>

#include "mainwin/tf_main.h"

namespace {

// The main window's class holds no slot for them, so they ride on it as a child object and go
// when the window goes.
class NumberResultsHolder : public QObject {
 public:
  explicit NumberResultsHolder(QObject* owner) : QObject(owner) { setObjectName(kName); }
  static constexpr const char* kName = "nelvoNumberResults";
  NumberResults results;
};

}  // namespace

NumberResults& f_num_results(TfMain& f) {
  auto* found =
      f.findChild<QObject*>(QString::fromLatin1(NumberResultsHolder::kName), Qt::FindDirectChildrenOnly);
  // Only this file creates an object under that name.
  auto* holder = found ? static_cast<NumberResultsHolder*>(found) : new NumberResultsHolder(&f);
  return holder->results;
}
