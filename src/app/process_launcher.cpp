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

data::Result<int> ProcessLauncher::run_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList qt_arguments;
    for (const std::string& argument : arguments) qt_arguments << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString(program), qt_arguments);
    if (!process.waitForStarted(-1)) return data::fail(process.errorString().toStdString());
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

data::Result<void> ProcessLauncher::open_with_associated_application(const std::string& path) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return {};
    return data::fail("No application could open '" + path + "'");
}

}  // namespace quillory::app
