#include "app/number_spin_box.h"

#include "core/numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace app {

namespace {

QString& shownLanguage() {
    static QString language = QStringLiteral("D");
    return language;
}

} // namespace

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setGroupSeparatorShown(false);
}

void NumberSpinBox::setInterfaceLanguage(const QString& curSPRACHE) {
    if (shownLanguage() == curSPRACHE)
        return;
    shownLanguage() = curSPRACHE;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* spin = qobject_cast<NumberSpinBox*>(w))
            spin->lineEdit()->setText(spin->textFromValue(spin->value()));
}

QValidator::State NumberSpinBox::validate(QString& input, int&) const {
    const QString t = input.trimmed();
    const std::optional<double> value = core::readNumber(t);
    if (value && *value >= minimum() && *value <= maximum())
        return QValidator::Acceptable;
    // Anything else may still be on its way to a number; if it is none when
    // the user confirms, the field goes back to its value.  (Refusing single
    // keys would turn "1e308" into "1308".)
    return QValidator::Intermediate;
}

double NumberSpinBox::valueFromText(const QString& text) const { return core::readNumber(text).value_or(value()); }

QString NumberSpinBox::textFromValue(double value) const {
    return core::numberText(value, shownLanguage(), decimals());
}

void NumberSpinBox::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_PageUp, down = event->key() == Qt::Key_PageDown;
    if ((up || down) && largeStep_ > 0 && !isReadOnly()) {
        interpretText();
        setValue(value() + (up ? largeStep_ : -largeStep_));
        selectAll();
        event->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

} // namespace app
