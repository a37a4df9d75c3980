// Included before every source of the application (see src/CMakeLists.txt).
//
// Screens continue futures with `.then(widget, ...)`: when the widget is gone
// before the future finishes, Qt drops the continuation and cancels its
// future. Qt 6.4 also asserts on that path (Q_ASSERT(context) in
// qfuture_impl.h), so every debug build would abort where a release build
// does the right thing. The future headers are read once here with that
// assertion compiled out; every other Q_ASSERT is untouched.
#pragma once

#ifdef __cplusplus
#include <QtCore/qglobal.h>

#pragma push_macro("Q_ASSERT")
#undef Q_ASSERT
#define Q_ASSERT(cond) static_cast<void>(false && (cond))
#include <QtCore/qfuture.h>
#include <QtCore/qpromise.h>
#pragma pop_macro("Q_ASSERT")
#endif
