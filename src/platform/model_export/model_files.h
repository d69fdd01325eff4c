// Writing a SceneModel as a file: glTF 2.0 binary (.glb, pictures inside)
// or Wavefront OBJ with its material file (.mtl) and the pictures beside
// it.  glTF's axes are the scene's (Y up, right-handed); OBJ has no tree,
// so its objects carry their world placement.
#pragma once

#include "platform/model_export/scene_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::model_export {

enum class ModelFormat { Glb, Obj };

// A file could not be written; what names the file and the reason.
class ModelWriteError : public std::runtime_error {
public:
    ModelWriteError(const QString& file, const QString& reason)
        : std::runtime_error((file + ": " + reason).toStdString()), file_(file), reason_(reason) {}
    const QString& file() const { return file_; }
    const QString& reason() const { return reason_; }

private:
    QString file_, reason_;
};

// The .glb file's bytes.
QByteArray glbBytes(const SceneModel& model);

struct ObjFiles {
    QByteArray obj, mtl;
    // File names (beside the .obj) and bytes of the pictures.
    std::vector<std::pair<QString, QByteArray>> pictures;
};
// The OBJ set for an .obj file named baseName + ".obj".
ObjFiles objFiles(const SceneModel& model, const QString& baseName);

// The format a file name asks for by its extension (.glb or .obj, any case).
std::optional<ModelFormat> formatOf(const QString& path);

// Writes the model to path in the given format.  Every file is written to a
// temporary file first and renamed when complete; on a failure no new file
// is left behind and ModelWriteError is thrown.  Returns the files written.
QStringList writeModel(const SceneModel& model, const QString& path, ModelFormat format);

} // namespace platform::model_export
