// The number edits of the window: both "," and "." are the decimal
// separator whatever the language (never a thousands mark), numbers are
// shown with the interface language's separator, a text that is no number
// leaves the value as it was, and PageUp/PageDown step by the field's own
// large step.
#pragma once

#include <QDoubleSpinBox>

namespace app {

class NumberSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    // 0: ten single steps, as Qt does.
    void setLargeStep(double step) { largeStep_ = step; }
    double largeStep() const { return largeStep_; }

    // The separator shown by every number edit: "," for "D", "." otherwise.
    static void setInterfaceLanguage(const QString& curSPRACHE);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    // Qt's own fix-up drops the locale's group separator ("1.000,5" would
    // become 1.0005): a text that is no number is left as it is.
    void fixup(QString&) const override {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    double largeStep_ = 0.0;
};

} // namespace app
