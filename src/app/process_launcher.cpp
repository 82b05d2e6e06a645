#include "app/process_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#ifndef _WIN32
#include <sys/utsname.h>
#endif

namespace quillory::app {

std::string ProcessLauncher::system_name() const {
#ifdef _WIN32
    return "Windows";
#else
    struct utsname names {};
    if (::uname(&names) != 0) return "";
    return names.sysname;
#endif
}

data::Launcher::Outcome ProcessLauncher::run_and_wait(const std::string& program,
                                                      const std::vector<std::string>& arguments) {
    QStringList qt_arguments;
    for (const std::string& argument : arguments) qt_arguments << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString(program), qt_arguments);
    Outcome outcome;
    if (!process.waitForStarted(-1)) {
        outcome.error = process.errorString().toStdString();
        return outcome;
    }
    outcome.started = true;
    process.waitForFinished(-1);
    outcome.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

bool ProcessLauncher::open_with_associated_application(const std::string& path, std::string& error) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return true;
    error = "No application could open '" + path + "'";
    return false;
}

}  // namespace quillory::app
