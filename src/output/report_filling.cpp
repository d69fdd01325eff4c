// Filling the article-list report and the full-screen sheet.
#include "output/report_filling.h"

#include "catalog/catalog_access.h"
#include "materials/material_slots.h"
#include "materials/report_lines.h"
#include "output/article_list.h"
#include "output/plan_numbers.h"
#include "plans/plan_files.h"
#include "selection/selection.h"
#include "views/lights.h"
#include "views/plan_mode.h"
#include "views/view_modes.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>

namespace output {

namespace {

using platform::report::Report;

Report templateReport(core::Planner& p, const QString& resource) {
    Report report = platform::report::loadTemplate(resource);
    if (p.curSPRACHE != QLatin1String("D"))
        report.applyEnglish();
    return report;
}

void setLines(Report& report, const QString& object, const QStringList& lines) { report.object(object).lines = lines; }

// The logos and product pictures and the catalog rows they come from.
const char* const kLogos[] = {"Picture1",  "Picture2",  "Picture3",  "Picture4",  "Picture5", "Picture6",
                              "Picture9",  "Picture14", "Picture17", "Picture23", "Picture28"};
const int kProducts[] = {7, 8, 10, 11, 12, 13, 15, 16, 18, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30};

// Shows the status line's progress bar once the work has taken longer
// than half a second, and hides it at the end.
class Progress {
public:
    Progress(core::Planner& p, int steps) : p_(p), steps_(steps) { clock_.start(); }
    ~Progress() {
        if (shown_) {
            auto& bar = p_.ui[QStringLiteral("ProgressBar")];
            bar.visible = false;
            bar.touch();
            p_.ui.repaint(QStringLiteral("ProgressBar"));
        }
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void step() {
        ++done_;
        if (!shown_ && clock_.elapsed() <= 500)
            return;
        auto& bar = p_.ui[QStringLiteral("ProgressBar")];
        if (!shown_) {
            bar.minimum = 0;
            bar.maximum = steps_;
            bar.visible = true;
            shown_ = true;
        }
        bar.position = done_;
        bar.touch();
        p_.ui.repaint(QStringLiteral("ProgressBar"));
    }

private:
    core::Planner& p_;
    QElapsedTimer clock_;
    int steps_, done_ = 0;
    bool shown_ = false;
};

void setDown(core::Planner& p, const char* button, bool down) {
    auto& state = p.ui[QString::fromLatin1(button)];
    state.down = down;
    state.touch();
}

} // namespace

Report articleReport(core::Planner& p) {
    Report report = templateReport(p, QStringLiteral(":/report/frReport1.json"));
    const bool german = p.curSPRACHE == QLatin1String("D");
    const QString date = QDate::currentDate().toString(german ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("MM.dd.yyyy"));
    for (const char* name : {"MemoDATUM", "MemoKOPFDATEN"}) {
        auto& object = report.object(QString::fromLatin1(name));
        for (QString& line : object.lines)
            line.replace(QStringLiteral("[DATE]"), date);
    }
    return report;
}

Report fullScreenReport(core::Planner& p) { return templateReport(p, QStringLiteral(":/report/frReport2.json")); }

QSize pictureSize(const platform::report::ReportObject& object) {
    return (object.rect.size() * (kPictureDpi / platform::report::kReportDpi)).toSize();
}

void loadReportPictures(core::Planner& p, Report& report) {
    // A missing row leaves its picture empty rather than repeating another.
    bool found = false;
    const QImage logo = catalog::loadTexture(p, QStringLiteral("MIRUKLEIN"), &found);
    for (const char* name : kLogos)
        report.object(QString::fromLatin1(name)).picture = found ? logo : QImage();
    for (int n : kProducts) {
        const QImage picture = catalog::loadTexture(p, QStringLiteral("PICTURE%1").arg(n), &found);
        report.object(QStringLiteral("Picture%1").arg(n)).picture = found ? picture : QImage();
    }
}

namespace {

// The catalog name of a colour or front code (T1 or T1E of its ALIST or
// FRONT row); empty when the code has no row.
QString colourName(core::Planner& p, const QString& code, platform::db::Query& info) {
    if (!info.isOpen())
        info.open();
    if (code.isEmpty() || !info.locate(QStringLiteral("ARTNR"), code))
        return {};
    return info.asText(p.curSPRACHE == QLatin1String("D") ? QStringLiteral("T1") : QStringLiteral("T1E"));
}

// The line of a colour or handle object before any choice was made: the
// prefix with the name of the colour the planner starts with.
QString startLine(core::Planner& p, const QString& object) {
    if (object == QLatin1String("frGRIFF"))
        return p.text(QStringLiteral("Griff: Nr."), QStringLiteral("Handle: No.")) + p.curGRIFF;
    if (object == QLatin1String("frFRONT"))
        return QStringLiteral("Front: ") + colourName(p, p.curFRONT, p.db().queryFRONT);
    for (const materials::MaterialSlot& slot : materials::materialSlots())
        if (slot.reportObject && object == QLatin1String(slot.reportObject))
            return p.text(QString::fromUtf8(slot.reportGerman), QString::fromUtf8(slot.reportEnglish)) +
                   colourName(p, p.*slot.kept, p.db().queryARTIKELINFO);
    return {};
}

} // namespace

void fillReportTexts(core::Planner& p, Report& report) {
    // The colour and handle lines as the colour choices left them, or
    // those of the colours the planner started with.
    QStringList objects{QStringLiteral("frFRONT"), QStringLiteral("frGRIFF")};
    for (const QString& state : materials::reportLineStates())
        objects << state.section(QLatin1Char('.'), 1);
    for (const QString& object : objects) {
        QString line = materials::reportLine(p, object);
        if (line.isEmpty())
            line = startLine(p, object);
        if (!line.isEmpty())
            if (auto* o = report.find(object))
                o->lines = QStringList{line};
    }
    setLines(report, QStringLiteral("frLabelDateiname"), {plans::planFileName(p)});
    setLines(report, QStringLiteral("frARTIKEL"), articleListLines(p));
}

namespace {

// Everything up to the preview; false when the access code was not given.
bool prepareArticleReport(core::Planner& p, const OutputPort& port, Report& report) {
    Progress progress(p, 4);
    loadReportPictures(p, report);
    setLines(report, QStringLiteral("frLabelDateiname"), {plans::planFileName(p)});
    if (!p.accessCodeGiven())
        return false;
    progress.step();

    // The 3D view, drawn off-screen at the size the page prints it.
    views::button3DClick(p);
    views::schattenein(p);
    auto& picture3D = report.object(QStringLiteral("frPicture3D"));
    picture3D.picture = port.picture ? port.picture(QStringLiteral("viewer3D"), pictureSize(picture3D)) : QImage();
    progress.step();

    p.ui[QStringLiteral("buttonBACK")].visible = false;
    p.ui[QStringLiteral("buttonBACK")].touch();
    setDown(p, "buttonPLANEN", false);
    setDown(p, "buttonVOLLBILD", false);
    setDown(p, "button3D", false);
    setDown(p, "buttonARTIKELLISTE", true);
    views::schattenaus(p);

    fillReportTexts(p, report);
    progress.step();

    selection::DEMARKIEREN(p);
    views::buttonPLANENClick(p);
    setDown(p, "buttonPLANEN", true);
    setDown(p, "button3D", false);
    p.ui.repaint(QStringLiteral("MainFm"));

    // The numbers on screen and in POS, and in the picture for the page.
    DRUCKEZAHLEN(p, port);
    auto& plan = report.object(QStringLiteral("frPictureAUF"));
    plan.picture = planPicture(p, port, pictureSize(plan), kPictureDpi);
    progress.step();
    return true;
}

} // namespace

void buttonARTIKELLISTEClick(core::Planner& p, const OutputPort& port) {
    Report report = articleReport(p);
    if (!prepareArticleReport(p, port, report))
        return;
    if (port.preview)
        port.preview(report);
    if (p.ui[QStringLiteral("optionDYNSCHATT")].checked)
        views::schattenein(p);
}

} // namespace output
