#include "Commands.h"
#include "Dialogs.h"

#include "app/Reports.h"
#include "app/StartUp.h"
#include "core/DataModule.h"
#include "platform/base/Error.h"
#include "platform/print/LayoutCheck.h"
#include "platform/print/Output.h"
#include "platform/widgets/Guard.h"
#include "reports/framework/ParamsPanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <iostream>

namespace pelorin::dev {
namespace {

} // namespace

/// Opens the report's parameter frame on the database of DIR, uses its controls as --set says, in order, and
/// prepares the variant they select: into a PDF, as the texts of its pages on the standard output, or as the faults
/// of its layout, a line each (with --pdf as well, for a look at them). Exits with 1 when it finds a fault.
int Report(const QStringList& arguments)
{
    QStringList rest = arguments;
    std::vector<std::pair<QString, QString>> settings;
    QString pdf;
    bool text = false;
    bool check = false;
    for (qsizetype at = 2; at < rest.size(); ++at) {
        if (rest[at] == "--set" && at + 1 < rest.size()) {
            const QString setting = rest[++at];
            const qsizetype equals = setting.indexOf('=');
            if (equals < 0)
                return 2;
            settings.emplace_back(setting.left(equals), setting.mid(equals + 1));
        } else if (rest[at] == "--pdf" && at + 1 < rest.size()) {
            pdf = QFileInfo(rest[++at]).absoluteFilePath();
        } else if (rest[at] == "--text") {
            text = true;
        } else if (rest[at] == "--check") {
            check = true;
        } else {
            return 2;
        }
    }
    bool number = false;
    const int id = rest.size() >= 2 ? rest[1].toInt(&number) : 0;
    if (!number || (text && !pdf.isEmpty()) || !(text || check || !pdf.isEmpty()))
        return 2;
    const ReportEntry* entry = FindReport(id);
    if (!entry) {
        std::cerr << "no report has the id " << id << " yet\n";
        return 1;
    }
    if (!QDir::setCurrent(rest[0])) {
        std::cerr << "no such folder: " << rest[0].toStdString() << '\n';
        return 1;
    }

    bool failed = false;
    SetErrorPresenter([&](QWidget*, const Error& error) {
        std::cerr << error.Message().toStdString() << '\n';
        failed = true;
    });
    DataModule dataModule;
    DialogRefuser refused;
    Guard(nullptr, [&] {
        OpenDatabase();
        SignInAs("admin");
        ParamsPanel params(*entry->Params, dataModule.Db());
        params.ShowParams();
        for (const auto& [name, value] : settings) {
            params.Use(name, value);
            // A dialog the frame showed ("no such student") is the answer: the tool stops at it.
            if (!refused.Texts.isEmpty())
                throw Error(refused.Texts.join('\n'));
        }
        const ReportVariant* variant = entry->Find(params.Form());
        if (!variant)
            throw Error(QString("report %1 has no variant for the form \"%2\"").arg(id).arg(params.Form()));
        QStringList notes;
        const Pages pages = variant->Run(params.Current(), dataModule.Db(), &notes);
        // What the preview would say beside the pages, a line each; the pages are made all the same.
        for (const QString& note : notes)
            std::cerr << note.toStdString() << '\n';
        if (text)
            std::cout << TextDump(pages).toStdString();
        if (!pdf.isEmpty())
            WritePdf(pages, pdf);
        if (check) {
            const std::vector<LayoutFinding> findings = CheckLayout(pages);
            for (const LayoutFinding& finding : findings)
                std::cout << Describe(finding).toStdString() << '\n';
            std::cout << findings.size() << " findings on " << pages.size() << " pages\n";
            failed = failed || !findings.empty();
        }
    });
    return failed ? 1 : 0;
}

} // namespace pelorin::dev
