#pragma once

#include "host_entry.h"

#include <QApplication>

#include <string>
#include <vector>

namespace orvex::host {

// Qt as the host's UI engine: one application object for the process, and
// views that hold the application root in a native window the host adopts.
class QtEngine final : public Engine
{
public:
    // argc and argv are the process's own, for Qt's options (-platform and
    // the like); the arguments are those the host hands to the application.
    QtEngine(int &argc, char **argv, std::vector<std::string> arguments);

    std::unique_ptr<ViewController> createViewController(int width, int height) override;
    void run() override;

    // The application reads no arguments; they are kept as the host gave them.
    const std::vector<std::string> &entrypointArguments() const { return m_arguments; }

private:
    QApplication m_application;
    std::vector<std::string> m_arguments;
};

} // namespace orvex::host
