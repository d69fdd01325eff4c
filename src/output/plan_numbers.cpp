// Plan numbering and picture export.
#include "output/plan_numbers.h"

#include "output/article_list.h"
#include "output/report_filling.h"
#include "platform/media/jpeg_codec.h"
#include "platform/db/db_error.h"
#include "platform/media/media_error.h"
#include "plans/plan_files.h"
#include "plans/pos_record.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace output {

namespace {

// The full-screen buttons, hidden together while the 3D view is drawn and shown again afterwards.
const char* const kFullScreenButtons[] = {"buttonFULLSCREENDRUCK", "buttonFULLSCREENSAVE", "buttonBACK"};

void showFullScreenButtons(core::Planner& p, bool visible) {
    for (const char* b : kFullScreenButtons) {
        auto& state = p.ui[QString::fromLatin1(b)];
        state.visible = visible;
        state.touch();
    }
}

QSize viewerSize(const OutputPort& port, const QString& viewer) {
    const QSize size = port.viewerSize ? port.viewerSize(viewer) : QSize();
    // A missing callback or an invalid or empty size, such as 0 by 300, falls back to 450 by 450.
    return size.isValid() && !size.isEmpty() ? size : QSize(450, 450);
}

} // namespace

std::vector<NumberLabel> numberLabels(core::Planner& p, platform::scene::ViewSize view) {
    std::vector<NumberLabel> labels;
    // Without FreeForm1 or the plan camera there are no labels, so nothing is drawn or stored.
    if (!p.FreeForm1 || !p.camAUF)
        return labels;
    int n = 0;
    for (int i = 0; i < p.FreeForm1->count(); ++i) {
        const auto* article = p.FreeForm1->child(i);
        if (!isNumbered(article->name))
            continue;
        glm::vec3 at = article->absolutePosition();
        // A UVM child gives x and z; y stays the article's own, so the point is at the article's
        // height but at the UVM part's place.
        if (const auto* uvm = article->findChild(QStringLiteral("UVM"))) {
            const glm::vec3 front = uvm->absolutePosition();
            at.x = front.x;
            at.z = front.z;
        }
        const glm::vec3 window = platform::scene::worldToWindow(*p.camAUF, view, at);
        // The window y counts from the bottom and is flipped: in a 450-high view a y of 100
        // becomes 350; both coordinates are rounded to whole pixels.
        labels.push_back({++n, article,
                          QPointF(std::round(window.x), view.height - std::round(window.y))});
    }
    return labels;
}

void storeNumbers(core::Planner& p, const std::vector<NumberLabel>& labels) {
    // One transaction for all records: each post of its own would be
    // written through to the encrypted file one by one.
    auto& c = p.db();
    // A failed BEGIN is ignored: the records are then written one by one without a transaction,
    // and no COMMIT or ROLLBACK follows.
    bool began = false;
    try {
        c.ADOConnection1.execute(QStringLiteral("BEGIN"));
        began = true;
    } catch (const platform::db::DbError&) {
    }
    try {
        // Articles without a POS record are skipped, and a record already holding its number is
        // not written again.
        for (const NumberLabel& l : labels)
            if (plans::locatePOS(p, l.article) && c.tablePOS.asInt(QStringLiteral("POS")) != l.number)
                plans::storePOS(p, l.article, {{"POS", l.number}});
        if (began)
            c.ADOConnection1.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (began) {
            try {
                c.ADOConnection1.execute(QStringLiteral("ROLLBACK"));
                c.tablePOS.refresh();
            } catch (...) {
            }
        }
        throw;
    }
}

void drawNumbers(QImage& picture, const std::vector<NumberLabel>& labels, double dpi) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Arial"));
    // 8 points at dpi dots per inch: 96 gives 10.67, rounded to 11 pixels, and 300 gives 33; never
    // below 1.
    font.setPixelSize(std::max(1, qRound(8 * dpi / 72)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // drawText puts the baseline at its point, so adding the ascent places the text's top at the
    // label.
    for (const NumberLabel& l : labels)
        painter.drawText(l.at + QPointF(0, metrics.ascent()), QString::number(l.number));
}

void DRUCKEZAHLEN(core::Planner& p, const OutputPort& port) {
    const QSize size = viewerSize(port, QStringLiteral("viewerAUF"));
    const auto labels = numberLabels(p, {size.width(), size.height()});
    for (const NumberLabel& l : labels) {
        core::CanvasText text;
        text.viewer = QStringLiteral("viewerAUF");
        text.x = qRound(l.at.x());
        text.y = qRound(l.at.y());
        text.text = QString::number(l.number);
        text.fontSize = 8;
        text.brushStyle = 1;
        text.color = Qt::black;
        p.ui.canvasText(text);
    }
    // The canvas texts are already on screen when storing starts; a database error from
    // storeNumbers propagates to the caller.
    storeNumbers(p, labels);
}

QImage planPicture(core::Planner& p, const OutputPort& port, QSize size, double dpi) {
    // With no picture callback, or when drawing fails, the null picture is returned without
    // numbers.
    QImage picture = port.picture ? port.picture(QStringLiteral("viewerAUF"), size) : QImage();
    if (picture.isNull())
        return picture;
    // QPainter cannot paint on indexed images, so the picture is converted to RGB32 whatever
    // format the port returned.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    // Labels are computed again for the picture's own size, so the numbers land right even when it
    // differs from the viewer's.
    drawNumbers(picture, numberLabels(p, {size.width(), size.height()}), dpi);
    return picture;
}

bool saveJpeg(core::Planner& p, const QImage& picture, const QString& success) {
    // A null picture returns false before the dialog and shows no message.
    if (picture.isNull())
        return false;
    const QByteArray jpeg = platform::media::encodeJpeg(picture);
    core::FileDialog dialog;
    dialog.title = p.text(QStringLiteral("Bild speichern"), QStringLiteral("Save picture"));
    dialog.filter = QStringLiteral("JPEG-Bilder (*.jpg *.JPG)");
    dialog.defaultName = QFileInfo(plans::planFileName(p)).completeBaseName() + QStringLiteral(".jpg");
    dialog.folder = plans::saveFolder();
    const std::optional<QString> chosen = p.ui.saveFile(dialog);
    if (!chosen)
        return false;
    QString file = *chosen;
    // A suffix is added only when there is none; "plan.png" is kept as named although its content
    // is JPEG.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".jpg");
    QSaveFile out(file);
    // QSaveFile writes aside and replaces the file only on commit, so a failed write leaves any
    // earlier file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.commit()) {
        p.ui.message(file + QStringLiteral(": ") + out.errorString());
        return false;
    }
    p.ui.message(success);
    return true;
}

void SAVEAUFRISS(core::Planner& p, const OutputPort& port) {
    if (!p.ui[QStringLiteral("viewerAUF")].visible)
        return;
    // Labels go on screen and into POS first; planPicture then computes them again for the
    // picture.
    DRUCKEZAHLEN(p, port);
    const QImage picture = planPicture(p, port, viewerSize(port, QStringLiteral("viewerAUF")), 96);
    saveJpeg(p, picture,
             p.text(QStringLiteral("Draufsicht erfolgreich gespeichert"), QStringLiteral("Floor plan successfully saved")));
}

void buttonFULLSCREENDRUCKClick(core::Planner& p, const OutputPort& port) {
    platform::report::Report report = fullScreenReport(p);
    report.object(QStringLiteral("frLabelDateiname")).lines = QStringList{plans::planFileName(p)};
    // Without the access code the sheet built above is dropped and only the buttons are shown
    // again.
    if (!p.accessCodeGiven()) {
        showFullScreenButtons(p, true);
        return;
    }
    showFullScreenButtons(p, false);
    auto& frame = report.object(QStringLiteral("frPictureFULLSCREEN"));
    // Drawn at the printed size (the view's proportions, filling the frame).
    const QSize screen = viewerSize(port, QStringLiteral("viewer3D"));
    // Scaled to fit the frame at picture resolution, keeping the view's shape: a 1000 by 500 view
    // for a 1200 by 1200 frame gives 1200 by 600.
    const QSize size = QSizeF(screen).scaled(frame.rect.size() * (kPictureDpi / platform::report::kReportDpi),
                                             Qt::KeepAspectRatio).toSize();
    frame.picture = port.picture ? port.picture(QStringLiteral("viewer3D"), size) : QImage();
    // Without a preview callback nothing is shown, but the buttons still come back.
    if (port.preview)
        port.preview(report);
    showFullScreenButtons(p, true);
}

void buttonFULLSCREENSAVEClick(core::Planner& p, const OutputPort& port) {
    if (!p.accessCodeGiven()) {
        showFullScreenButtons(p, true);
        return;
    }
    showFullScreenButtons(p, false);
    const QImage picture =
        port.picture ? port.picture(QStringLiteral("viewer3D"), viewerSize(port, QStringLiteral("viewer3D"))) : QImage();
    // Shown again before the save dialog; a null picture then ends in saveJpeg without a dialog.
    showFullScreenButtons(p, true);
    saveJpeg(p, picture, p.text(QStringLiteral("Vollbild erfolgreich gespeichert"), QStringLiteral("Fullscreen saved")));
}

} // namespace output
