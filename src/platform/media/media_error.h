// Exception type for undecodable pictures and meshes.
#pragma once

#include <QString>

#include <stdexcept>

namespace platform::media {

class MediaError : public std::runtime_error {
  public:
    explicit MediaError(const QString& message);
    QString message() const { return message_; }

  private:
    QString message_;
};

} // namespace platform::media
