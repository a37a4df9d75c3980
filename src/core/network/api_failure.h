#pragma once

#include "orvex/orvex_app_export.h"

#include "core/network/api_exception.h"

#include <QException>
#include <QFuture>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

// How a screen tells the user that a request failed, in one place.
//
// An ApiException carries a message written for the user: the screen shows
// it. Every other failure (a TLS failure, a programming error, an action the
// screen was built without) says nothing a user can act on: the screen shows
// its own fallback text instead, and so it does for an ApiException whose
// message is blank.
namespace orvex {

// The ApiException `failure` holds, or none for any other failure.
ORVEX_APP_EXPORT std::optional<ApiException> apiExceptionOf(const std::exception_ptr &failure);

// What a screen shows for `failure`: the ApiException's message, or `fallback`.
ORVEX_APP_EXPORT QString failureText(const std::optional<ApiException> &failure,
                                     const QString &fallback);
ORVEX_APP_EXPORT QString failureText(const std::exception_ptr &failure, const QString &fallback);

// A handler for QFuture::onFailed that takes every failure and calls
// `handler(failure)` with it. Qt calls a handler without an argument inside
// the catch block that caught the failure, so std::current_exception() is it.
//
//     .onFailed(this, onAnyFailure([this](const std::exception_ptr &failure) {
//         m_failure = apiExceptionOf(failure);
//     }));
template<typename Handler> auto onAnyFailure(Handler handler)
{
    return [handler = std::move(handler)] {
        return handler(std::current_exception());
    };
}

// The same, calling `handler(text)` with failureText(failure, fallback).
//
//     .onFailed(this, withFailureText(kSaveFailed, [this](const QString &text) {
//         _setError(text);
//     }));
template<typename Handler> auto withFailureText(QString fallback, Handler handler)
{
    return [fallback = std::move(fallback), handler = std::move(handler)] {
        return handler(failureText(std::current_exception(), fallback));
    };
}

// The failure of an action that a screen calls but was built without (a
// page shown on its own, without the shell's callbacks). It is not an
// ApiException, so the screen shows its fallback text.
class ORVEX_APP_EXPORT MissingActionException : public QException
{
public:
    void raise() const override { throw *this; }
    MissingActionException *clone() const override { return new MissingActionException(*this); }
    const char *what() const noexcept override { return "no action given"; }
};

// `action(args...)`, or a result failed with MissingActionException when there
// is no action.
template<typename T, typename... Params, typename... Args>
QFuture<T> callOrFail(const std::function<QFuture<T>(Params...)> &action, Args &&...args)
{
    if (!action)
        return QtFuture::makeExceptionalFuture<T>(MissingActionException());
    return action(std::forward<Args>(args)...);
}

} // namespace orvex
