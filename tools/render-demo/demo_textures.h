// Procedural pictures for the render demo: floor planks, plaster, wood grain,
// stone and a soft reflection picture, so that the demo needs no image files.
#pragma once

#include <QImage>

namespace renderdemo {

QImage floorPlanks();
QImage plaster();
QImage woodGrain(QColor base);
QImage stone();
QImage reflection();
QImage tiles();

} // namespace renderdemo
