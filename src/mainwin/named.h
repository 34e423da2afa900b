// Creates a control with its given name as its object name, so that name-keyed tables (the
// interface captions) can find it.
#pragma once

#include <QLatin1StringView>
#include <utility>

template <class T, class... Args>
T* f_named(const char* name, Args&&... args) {
  auto* control = new T(std::forward<Args>(args)...);
  control->setObjectName(QLatin1StringView(name));
  return control;
}
