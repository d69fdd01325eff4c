// MediaError: a readable message for a picture or mesh that could not be used.
#include "platform/media/media_error.h"

namespace platform::media {

MediaError::MediaError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace platform::media
