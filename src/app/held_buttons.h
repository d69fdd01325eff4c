// Whether a mouse button is held anywhere in the application, as the mouse
// events themselves say (input sent by tests included, which the
// application-wide button state does not see), and a count of the user's
// presses, keys and wheel turns: what follows one of them without new
// input (a posted event, a timer) belongs to the same user action.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>

namespace app {

class HeldButtons : public QObject {
  public:
    explicit HeldButtons(QObject* parent) : QObject(parent) {}
    bool held() const { return held_; }
    unsigned long long inputs() const { return inputs_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Wheel:
            ++inputs_;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ++inputs_;
            held_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            held_ = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool held_ = false;
    unsigned long long inputs_ = 0;
};

} // namespace app
