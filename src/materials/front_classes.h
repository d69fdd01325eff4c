// How a front's construction class (STRECKART 0-6) acts on a front panel:
// which mesh variant it wears and which cut-to-size texture it takes.
#pragma once

#include <QString>

namespace materials {

// Front panels are the parts whose name contains "F_"; glass inserts those
// whose name contains "FRONTGLAS".
bool isFrontPanel(const QString& partName);
bool isGlassFront(const QString& partName);

// Mesh of a front panel under a class (0-5): class 1 the framed "_1"
// variant, class 5 the grooved "_3" one, class 2 the "_2" variant for doors
// and pull-outs ("F_T", "F_U"), every other case the panel's own mesh.
QString frontPanelMesh(const QString& partName, int STRECKART);

// Mesh of a glass insert for a front type: the "_RANCH" variant for RANCH.
QString glassFrontMesh(const QString& partName, const QString& FRONTART);

// Rounds as the texture codes are cut: to the nearest whole number, halves
// to the even neighbour.
int roundHalfEven(float value);

// Class 5: the height code of a panel (MESHHOEHE + 0.4, rounded): whole
// multiples of the 13 cm raster become unit counts (up to 13 -> 1, 26 -> 2,
// ... 130 -> 10); other heights stay as they are.
int class5HeightCode(float height);

// Class 2: the width code of a panel (MESHBREITE + 0.4, rounded, then
// mapped onto the widths that have a texture).  Front 1 maps 40 onto 45 and
// 56 onto 50; front 2 keeps both.  0 means "45": the panel keeps its
// front material.
int class2WidthCode(float width, bool front2);

// Class 6 (front 1): whether a panel takes the upper-unit texture
// (code + "OBEN"): panels of articles above the floor and panels higher than
// 69 cm in their article, but never in the RB and FU series.
bool takesUpperTexture(const QString& articleName, float articleZ, float partZ);

// Second texture of a front's library material: FRONTREF for class 3,
// FRONTREFDUNKEL for class 4, none otherwise.
QString frontReflection(int STRECKART);

} // namespace materials
