/*
 * Starts external programs for the launcher interface through QProcess and opens paths with the
 * desktop's associated application. Arguments go to the program as a list converted from
 * std::string, and the child's output and error streams are forwarded to this process's own. A
 * crash or other abnormal exit is reported as exit code -1, while a program that cannot start is
 * reported as an error with Qt's text. run_and_wait blocks with no timeout; run_in_background
 * returns at once and reports through its callback.
 */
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
    // uname fills the structure; if it fails, the name is empty rather than an error.
    if (::uname(&names) != 0) return "";
    return names.sysname;
#endif
}

base::Result<int> ProcessLauncher::run_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList qt_arguments;
    for (const std::string& argument : arguments) qt_arguments << QString::fromStdString(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromStdString(program), qt_arguments);
    // -1 waits without limit; a program that cannot be found or run fails here with Qt's error
    // string.
    if (!process.waitForStarted(-1)) return base::fail(process.errorString().toStdString());
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void ProcessLauncher::run_in_background(const std::string& program, const std::vector<std::string>& arguments,
                                        std::function<void(base::Result<int>)> finished) {
    QStringList qt_arguments;
    for (const std::string& argument : arguments) qt_arguments << QString::fromStdString(argument);
    // Lives until the program ends; a program still running when Quillory
    // quits is left running, as a file manager should be.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The process is the context object, so both connections end when it is deleted; deleteLater
    // is used because the signal is still being delivered from that object.
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exit_code, QProcess::ExitStatus status) {
                         finished(status == QProcess::NormalExit ? exit_code : -1);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finished](QProcess::ProcessError error) {
        // Other errors are left to the finished handler, which reports a crash as -1; a failed
        // start ends here, and the callback runs once from this handler.
        if (error != QProcess::FailedToStart) return;
        finished(base::fail(process->errorString().toStdString()));
        process->deleteLater();
    });
    process->start(QString::fromStdString(program), qt_arguments);
}

base::Result<void> ProcessLauncher::open_with_associated_application(const std::string& path) {
    // openUrl returns false when no application accepted the file URL; success yields an empty
    // result.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return {};
    return base::fail("No application could open '" + path + "'");
}

}  // namespace quillory::app
