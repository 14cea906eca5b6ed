/*
 * Runs print-list and bare-print in pairs over one database and prints how their time, peak memory
 * and PDF size compare. PrintBench makes the folder current, reads its settings and builds the
 * command lines; Spawn runs one program and gives its figures, or nothing when a step fails. The
 * figures gather in vectors with one entry a pair, printed only after the last pair, so a failed
 * run ends with 1 and no figures on standard output.
 */
#include "Commands.h"
#include "Measures.h"

#include "core/DataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pelorin::dev {
namespace {

struct Finished {
    double Seconds = 0;
    double MiB = 0;
};

/// Runs a program to its end, as a process of its own, with its wall time and peak memory: the peak that the program
/// itself reports (tools/dev/OwnPeak.h), since the one the system gives for a child counts this tool's own in.
std::optional<Finished> Spawn(const QStringList& command, const QByteArray& password)
{
    // A new folder for each call, so a child that writes no peak leaves no file, and an earlier
    // run's figure can't be taken for its own.
    const QTemporaryDir peakFolder;
    const QString peakFile = peakFolder.filePath("peak");
    std::vector<QByteArray> words;
    for (const QString& each : command)
        words.push_back(QFile::encodeName(each));
    // Holds bare pointers into the strings of `words`, which is therefore filled first and must
    // stay unchanged until the spawn. The null at the end marks where the list stops.
    std::vector<char*> argv;
    for (QByteArray& each : words)
        argv.push_back(each.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> environment;
    for (char** each = environ; *each; ++each)
        environment.emplace_back(*each);
    // The password goes through the environment, not the command line, which process listings
    // show.
    environment.push_back("PELORIN_BARE_PASSWORD=" + password);
    environment.push_back("PELORIN_PEAK_FILE=" + QFile::encodeName(peakFile));
    std::vector<char*> envp;
    for (QByteArray& each : environment)
        envp.push_back(each.data());
    envp.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    // posix_spawn doesn't search PATH, so the command's first word must be the program's path. The
    // clock is already running, so process startup counts in the time.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const double seconds = timer.nsecsElapsed() / 1e9;
    QFile peak(peakFile);
    bool read = false;
    const double kib = peak.open(QIODevice::ReadOnly) ? peak.readAll().trimmed().toDouble(&read) : 0;
    // Covers both a missing file and text that isn't a number; without it the peak would pass as 0
    // and spoil the ratios.
    if (!read)
        return std::nullopt;
    return Finished{seconds, kib / 1024.0};
}

} // namespace

int PrintBench(const QString& folder)
{
    // Comes first because ReadConfig is given no folder, and because a relative database path is
    // made absolute against the current one below.
    if (!QDir::setCurrent(folder))
        return 1;
    DataModule dataModule;
    ConnectionSettings settings;
    try {
        settings = dataModule.ReadConfig();
    } catch (const Error& error) {
        std::cerr << error.Message().toStdString() << '\n';
        return 1;
    }
    const QTemporaryDir out;
    const QString ours = out.filePath("ours.pdf"), bare = out.filePath("bare.pdf");
    const QString tool = QCoreApplication::applicationFilePath();
    const QString barePrint = QFileInfo(tool).dir().filePath("bare-print");
    const QString printList = QFileInfo(tool).dir().filePath("print-list");
    QStringList bareCommand = {barePrint};
    if (settings.Provider == Engine::SQLite)
        bareCommand << "sqlite" << QFileInfo(settings.Database).absoluteFilePath();
    else
        bareCommand << "postgres" << settings.Server << settings.Database << settings.Username;
    bareCommand << bare;

    // Pairs in turn, each program first in every other pair, so that what else the machine does, and what the one
    // before leaves in the caches, falls on both alike.
    constexpr int Pairs = 7;
    std::vector<double> ourTimes, bareTimes, ourMiB, bareMiB, timeRatios, mibRatios, pdfRatios;
    // With seven pairs, print-list goes first in four (0, 2, 4, 6) and bare-print in three.
    for (int pair = 0; pair < Pairs; ++pair) {
        std::optional<Finished> mine, theirs;
        const auto runOurs = [&] { mine = Spawn({printList, QDir::currentPath(), ours}, settings.Password.toUtf8()); };
        const auto runBare = [&] { theirs = Spawn(bareCommand, settings.Password.toUtf8()); };
        if (pair % 2 == 0) {
            runOurs();
            runBare();
        } else {
            runBare();
            runOurs();
        }
        if (!mine || !theirs) {
            std::cerr << "a print run failed\n";
            return 1;
        }
        ourTimes.push_back(mine->Seconds * 1000);
        bareTimes.push_back(theirs->Seconds * 1000);
        ourMiB.push_back(mine->MiB);
        bareMiB.push_back(theirs->MiB);
        timeRatios.push_back(mine->Seconds / theirs->Seconds);
        mibRatios.push_back(mine->MiB / theirs->MiB);
        // Read within the pair, since the next one writes to the same two paths.
        pdfRatios.push_back(double(QFileInfo(ours).size()) / double(QFileInfo(bare).size()));
    }
    // The median, then the least and the most of the pairs.
    const auto line = [](const char* name, const std::vector<double>& values, int decimals) {
        // Needs at least one value, as Median does; with seven, Median takes index 3 of the sorted
        // copy, the fourth smallest.
        const auto [least, most] = std::ranges::minmax(values);
        const auto text = [&](double value) { return QString::number(value, 'f', decimals).toStdString(); };
        std::cout << name << '\t' << text(Median(values)) << '\t' << text(least) << '-' << text(most) << std::endl;
    };
    line("print_ms", ourTimes, 0);
    line("print_bare_ms", bareTimes, 0);
    line("print_mib", ourMiB, 1);
    line("print_bare_mib", bareMiB, 1);
    line("print_time_ratio", timeRatios, 2);
    line("print_mib_ratio", mibRatios, 2);
    line("print_pdf_ratio", pdfRatios, 3);
    return 0;
}

} // namespace pelorin::dev
