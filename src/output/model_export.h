// "3D-Modell exportieren…": the kitchen as the photo look shows it, written
// as a glTF 2.0 binary (.glb) or as Wavefront OBJ with its material file
// and pictures, in metres with Y up.
#pragma once

#include "platform/model_export/model_files.h"
#include "platform/model_export/scene_model.h"

#include <QString>

namespace core {
class Planner;
}

namespace output {

// The scene of the 3D view as a model: every visible article is a node
// named by its article number and position number with its parts below
// it; the editor's helpers (marker, snap and collision boxes, the pivot)
// are left out; catalog pictures keep their JPEG bytes.
platform::model_export::SceneModel kitchenModel(core::Planner& p);

// Writes the model of the 3D view to file (format by its extension, .glb
// when it has none of the two), switching to the photo look first when the
// plan view is shown and back afterwards.  A failure is a message naming
// the file; nothing half-written stays.  True when written.
bool exportKitchenModel(core::Planner& p, const QString& file);

// The menu entry: asks for the file, then exportKitchenModel.
void Modellexportieren1Click(core::Planner& p);

} // namespace output
