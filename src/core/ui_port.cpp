// The scripted Ui used by tests.
#include "core/ui_port.h"

namespace core {

namespace {
// Written out without copying the optional: GCC 12 warns falsely otherwise.
std::optional<QString> takeFront(std::deque<std::optional<QString>>& queue) {
    // An empty queue and a queued nullopt both answer nothing, as a cancelled dialog would, but a
    // queued nullopt is still consumed.
    if (queue.empty())
        return std::nullopt;
    const bool has = queue.front().has_value();
    // The value is copied out before pop_front destroys the front entry.
    QString value = has ? *queue.front() : QString();
    queue.pop_front();
    if (!has)
        return std::nullopt;
    return std::optional<QString>(std::in_place, value);
}
} // namespace

// The question is recorded before the script is consulted, so tests see every question even after
// the answers have run out, which then gives Cancel.
Answer ScriptedUi::question(const QString& text, const QString& title) {
    questions.emplace_back(text, title);
    if (answers.empty())
        return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

// Input prompts go into the same questions log as Yes/No questions, as (prompt, title). The
// proposed value is ignored.
std::optional<QString> ScriptedUi::input(const QString& title, const QString& prompt, const QString& value) {
    Q_UNUSED(value);
    questions.emplace_back(prompt, title);
    return takeFront(inputs);
}

// Save and open dialogs share one answer queue and one log, so the script must order file answers
// by call order across both kinds.
std::optional<QString> ScriptedUi::nextFile(const FileDialog& dialog) {
    fileDialogs.push_back(dialog);
    return takeFront(files);
}

std::optional<QString> ScriptedUi::saveFile(const FileDialog& dialog) { return nextFile(dialog); }
std::optional<QString> ScriptedUi::openFile(const FileDialog& dialog) { return nextFile(dialog); }

} // namespace core
