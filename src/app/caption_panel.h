// A panel that shows its caption centred behind its children (panel3D's
// "arbeite..." when no viewer is on view, the wall-distance segments).
#pragma once

#include <QFrame>

namespace app {

class CaptionPanel : public QFrame {
    Q_OBJECT
public:
    explicit CaptionPanel(QWidget* parent = nullptr) : QFrame(parent) {}
    void setCaption(const QString& caption) {
        caption_ = caption;
        update();
    }
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace app
