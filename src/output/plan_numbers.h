// Article numbers on the plan (the numbers of the printed list, also kept
// in the POS field of each record), and the pictures of the plan and the
// full-screen view: saved as JPEG or printed on the full-screen sheet.
#pragma once

#include "core/planner.h"
#include "output/output_port.h"
#include "platform/scene/camera_projection.h"

#include <QImage>

#include <vector>

namespace output {

struct NumberLabel {
    int number = 0;
    const platform::scene::SceneObject* article = nullptr;
    QPointF at; // window pixels, y from the top
};

// The numbered articles in child order with where their bottom-front middle
// lies in a plan view of the given size.
std::vector<NumberLabel> numberLabels(core::Planner& p, platform::scene::ViewSize view);

// Writes each label's number into its article's POS record.
void storeNumbers(core::Planner& p, const std::vector<NumberLabel>& labels);

// Draws the labels onto a picture (black, 8 point at dpi dots per inch,
// top-left of the text at the label's point).
void drawNumbers(QImage& picture, const std::vector<NumberLabel>& labels, double dpi = 96);

// DRUCKEZAHLEN: numbers as canvas texts over the plan viewer, and in POS.
void DRUCKEZAHLEN(core::Planner& p, const OutputPort& port);

// The plan view with its numbers at the given size.
QImage planPicture(core::Planner& p, const OutputPort& port, QSize size, double dpi);

// Ctrl+Alt+S: the numbered plan view as a JPEG file (only in the plan view).
void SAVEAUFRISS(core::Planner& p, const OutputPort& port);
// "Vollbild drucken": the 3D view on the one-page landscape sheet.
void buttonFULLSCREENDRUCKClick(core::Planner& p, const OutputPort& port);
// "Vollbild speichern": the 3D view as a JPEG file.
void buttonFULLSCREENSAVEClick(core::Planner& p, const OutputPort& port);

// Writes the picture as a JPEG file chosen in the save dialog; shows the
// success text or the error.  False when nothing was written.
bool saveJpeg(core::Planner& p, const QImage& picture, const QString& success);

} // namespace output
