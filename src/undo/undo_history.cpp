/*
 * Keeps a bounded list of compressed snapshots of the plan, each holding the header without camera
 * fields, the positions and the hidden article names, and moves between them for undo and redo.
 * afterAction runs after each handled event. It does nothing while a step is being restored,
 * during a gesture, or when neither the scene change stamp nor flagGEAENDERT moved since
 * remember(). Otherwise record() does one of three things: renames the current step, merges into
 * it when no new input came, or appends a new step labelled by describeChange. undo and redo go
 * through moveTo, which restores a snapshot in place while keeping the live cameras, and derives
 * flagGEAENDERT from which state is marked saved. currentRecords builds the records in memory and
 * is also used by the autosave.
 */
#include "undo/undo_history.h"

#include "plans/opening/plan_open.h"
#include "plans/plan_files.h"
#include "plans/plan_records.h"
#include "platform/adtg/adtg.h"
#include "platform/scene/change_stamp.h"
#include "platform/tablefile/table_file.h"

#include <QHash>
#include <QSet>

namespace undo {

namespace {

using platform::adtg::Recordset;
using platform::adtg::Value;

// The camera slots: moving around in the 3D view is no step.
bool cameraField(const QString& name) {
    // "CAM1" and "CAM12" match; "CAM" and "CAMERA" do not, since a digit must follow the prefix.
    return name.size() > 3 && name.startsWith(QLatin1String("CAM")) && name.at(3).isDigit();
}

// Every row's camera columns are set to 0.0, so two snapshots that differ only in the view compare
// equal.
Recordset withoutCameras(Recordset kopf) {
    for (size_t i = 0; i < kopf.columns.size(); ++i)
        if (cameraField(kopf.columns[i].name))
            for (auto& row : kopf.rows)
                row.values[i] = 0.0;
    return kopf;
}

Snapshot snapshotOf(const PlanRecords& records, const QString& fileName) {
    // Both recordsets are saved and then qCompress'd. The action starts as Change; record() sets
    // the real one.
    return {qCompress(platform::adtg::save(withoutCameras(records.kopf))), qCompress(platform::adtg::save(records.pos)),
            records.hidden, fileName, Action::Change};
}

// The fields that changed between two rows of the same columns.
QSet<QString> changedFields(const Recordset& set, const std::vector<Value>& a, const std::vector<Value>& b) {
    // Stops at the shortest of the column list and the two rows; values past that are ignored.
    QSet<QString> changed;
    for (size_t i = 0; i < set.columns.size() && i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i]))
            changed.insert(set.columns[i].name);
    return changed;
}

bool anyOf(const QSet<QString>& fields, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (fields.contains(QLatin1String(n)))
            return true;
    return false;
}

bool anyStartingWith(const QSet<QString>& fields, const char* prefix) {
    for (const QString& f : fields)
        if (f.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// Deleted rows are left out, so deleting an article counts as a removal. For duplicate IDENTs, the
// later row replaces the earlier one. Without an IDENT column the map is empty and describeChange
// sees no additions or removals.
QHash<QString, const std::vector<Value>*> rowsByIdent(const Recordset& pos) {
    QHash<QString, const std::vector<Value>*> rows;
    const int ident = pos.columnIndex(u"IDENT");
    if (ident < 0)
        return rows;
    for (const auto& row : pos.rows)
        if (row.status != platform::adtg::RowStatus::Deleted)
            rows.insert(platform::adtg::toText(row.values[static_cast<size_t>(ident)]), &row.values);
    return rows;
}

} // namespace

// Change, and any value outside the listed cases, falls through to the general "Change" text.
QString actionText(const core::Planner& p, Action action) {
    const auto t = [&](const char* german, const char* english) {
        return p.text(QString::fromUtf8(german), QString::fromUtf8(english));
    };
    switch (action) {
    case Action::New: return t("Neu", "New");
    case Action::Insert: return t("Einfügen", "Insert");
    case Action::Delete: return t("Löschen", "Delete");
    case Action::Move: return t("Verschieben", "Move");
    case Action::Turn: return t("Drehen", "Turn");
    case Action::Size: return t("Maße", "Size");
    case Action::Hinge: return t("Anschlag", "Hinge side");
    case Action::Front: return t("Front", "Front");
    case Action::Plinth: return t("Sockel", "Plinth");
    case Action::Worktop: return t("Arbeitsplatte", "Worktop");
    case Action::Cornice: return t("Kranz", "Cornice");
    case Action::Pelmet: return t("Lichtblende", "Pelmet");
    case Action::Room: return t("Raumgröße", "Room size");
    case Action::Colour: return t("Farbe", "Colour");
    case Action::Handle: return t("Griff", "Handle");
    case Action::Light: return t("Licht", "Light");
    case Action::Hide: return t("Ausblenden", "Hide");
    case Action::Show: return t("Einblenden", "Show");
    case Action::Change: break;
    }
    return t("Änderung", "Change");
}

PlanRecords currentRecords(core::Planner& p) {
    // KOPF as saving would fill it, built in memory: taking a step writes
    // nothing to the catalog file (which may be read-only).
    Recordset kopf = platform::tablefile::recordsetOf(p.db().tableKOPF);
    // An empty table gets one row so that front() below exists.
    if (kopf.rows.empty())
        kopf.appendRow();
    auto& row = kopf.rows.front();
    // Fields the table has no column for are skipped.
    for (const auto& [field, value] : plans::kopfValues(p)) {
        const int i = kopf.columnIndex(field);
        if (i < 0)
            continue;
        Value& cell = row.values[static_cast<size_t>(i)];
        // The value is converted by column type: R8/R4 become double, I4/I2 become 64-bit integer,
        // and any other type is stored as text.
        switch (kopf.columns[static_cast<size_t>(i)].type) {
        case platform::adtg::DataType::R8:
        case platform::adtg::DataType::R4:
            cell = value.toDouble();
            break;
        case platform::adtg::DataType::I4:
        case platform::adtg::DataType::I2:
            cell = static_cast<std::int64_t>(value.toLongLong());
            break;
        default:
            cell = value.toString();
            break;
        }
    }
    // POS is taken as it stands; only KOPF is filled from the planner's values.
    return {std::move(kopf), platform::tablefile::recordsetOf(p.db().tablePOS), plans::hiddenArticleNames(p)};
}

Action describeChange(const PlanRecords& before, const PlanRecords& after) {
    // Additions are checked before removals, so one step that both adds and removes rows counts as
    // Insert.
    const auto oldRows = rowsByIdent(before.pos), newRows = rowsByIdent(after.pos);
    bool added = false, removed = false;
    for (auto it = newRows.begin(); it != newRows.end(); ++it)
        added = added || !oldRows.contains(it.key());
    for (auto it = oldRows.begin(); it != oldRows.end(); ++it)
        removed = removed || !newRows.contains(it.key());
    if (added)
        return Action::Insert;
    if (removed)
        return Action::Delete;
    // Hiding and showing change no record, only which articles are seen.
    if (before.hidden != after.hidden)
        return after.hidden.size() > before.hidden.size() ? Action::Hide : Action::Show;

    QSet<QString> header;
    // The header is compared only when both sides have a row and the same column count; otherwise
    // it adds no fields.
    if (!before.kopf.rows.empty() && !after.kopf.rows.empty() && before.kopf.columns.size() == after.kopf.columns.size())
        header = changedFields(after.kopf, before.kopf.rows.front().values, after.kopf.rows.front().values);
    // A room change wins over any position change in the same step.
    if (anyStartingWith(header, "RAUM"))
        return Action::Room;

    QSet<QString> positions;
    // No IDENT was added or removed by now, so every key of newRows is in oldRows and the pointer
    // taken from it is valid.
    if (before.pos.columns.size() == after.pos.columns.size())
        for (auto it = newRows.begin(); it != newRows.end(); ++it)
            positions.unite(changedFields(after.pos, *oldRows.value(it.key()), *it.value()));
    // A turn moves the article too, and so may a new size: the named
    // change wins over the plain move.
    if (positions.contains(QStringLiteral("WINKEL")))
        return Action::Turn;
    if (anyOf(positions, {"BREITE", "TIEFE", "HOEHE"}))
        return Action::Size;
    if (positions.contains(QStringLiteral("ANSCHLAG")))
        return Action::Hinge;
    if (positions.contains(QStringLiteral("FRONTNR")))
        return Action::Front;
    if (anyStartingWith(positions, "SOCKEL"))
        return Action::Plinth;
    if (anyStartingWith(positions, "APL"))
        return Action::Worktop;
    if (positions.contains(QStringLiteral("KRANZ")))
        return Action::Cornice;
    if (positions.contains(QStringLiteral("LB")))
        return Action::Pelmet;
    // Position fields are checked before header fields, so a step that changes both is named by
    // its position change.
    if (anyOf(positions, {"X", "Y", "Z"}))
        return Action::Move;

    if (header.contains(QStringLiteral("GRIFF")))
        return Action::Handle;
    if (anyOf(header, {"FRONT", "FRONT2"}))
        return Action::Front;
    if (header.contains(QStringLiteral("KRANZ")))
        return Action::Cornice;
    if (anyStartingWith(header, "LICHT") || anyStartingWith(header, "BLICKFANGSHADOW") ||
        header.contains(QStringLiteral("ALPHABAR")))
        return Action::Light;
    // Any remaining header field counts as colour. Cameras are excluded because currentRecords_
    // holds the live camera values, and VERSION is excluded as well.
    for (const QString& f : header)
        if (!cameraField(f) && f != QLatin1String("VERSION"))
            return Action::Colour;
    return Action::Change;
}

void UndoHistory::reset(core::Planner& p) {
    states_.clear();
    currentRecords_ = currentRecords(p);
    states_.push_back(snapshotOf(currentRecords_, plans::planFileName(p)));
    current_ = 0;
    // saved_ is 0 when the plan matches its file, and npos when no state does.
    saved_ = p.flagGEAENDERT ? npos : 0;
    named_.reset();
    stepInput_.reset();
    // Marks the present stamp and flag as seen, so the next afterAction records nothing until
    // something changes.
    remember(p);
}

void UndoHistory::remember(const core::Planner& p) {
    seenStamp_ = platform::scene::changeStamp();
    seenChanged_ = p.flagGEAENDERT;
}

bool UndoHistory::gestureInProgress(const core::Planner& p) const {
    return gesture_ || p.flagSELEKTORZIEHEN || p.flagRAHMEN;
}

bool UndoHistory::afterAction(core::Planner& p) {
    // The window may show state while a step is being restored; the plan
    // is half rebuilt then.
    if (!p.catalog || restoring_ || gestureInProgress(p))
        return false;
    // With nothing changed since remember() and no named action waiting, no step is taken; a named
    // action forces a record.
    if (!states_.empty() && platform::scene::changeStamp() == seenStamp_ && p.flagGEAENDERT == seenChanged_ &&
        !named_)
        return false;
    return record(p);
}

bool UndoHistory::record(core::Planner& p) {
    // The first call only lays down the base state; it is not a step.
    if (states_.empty()) {
        reset(p);
        return false;
    }
    PlanRecords records = currentRecords(p);
    Snapshot now = snapshotOf(records, plans::planFileName(p));
    bool added = false;
    // When sameRecords reports the records unchanged, only the name is updated.
    if (now.sameRecords(states_[current_])) {
        // Saving under a new name changes no record, only the name.
        states_[current_].fileName = now.fileName;
    } else if (current_ > 0 && current_ + 1 == states_.size() && input_ && stepInput_ == input_ && !named_) {
        // No input since the last step: the same user action goes on.
        now.action = states_[current_].action;
        // The replaced state no longer matches the file on disk.
        if (saved_ == current_)
            saved_ = npos;
        states_[current_] = std::move(now);
    } else {
        // Redo states after current_ are dropped; a saved mark among them becomes npos.
        now.action = named_ ? *named_ : describeChange(currentRecords_, records);
        states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
        if (saved_ != npos && saved_ > current_)
            saved_ = npos;
        states_.push_back(std::move(now));
        current_ = states_.size() - 1;
        // The list holds the base plus kMaxSteps steps. Dropping the oldest shifts every index
        // down by one, so saved_ 3 becomes 2 and saved_ 0 becomes npos.
        while (states_.size() > kMaxSteps + 1) {
            states_.pop_front();
            --current_;
            saved_ = saved_ == 0 || saved_ == npos ? npos : saved_ - 1;
        }
        stepInput_ = input_;
        added = true;
    }
    // This is the baseline that the next describeChange compares against.
    currentRecords_ = std::move(records);
    named_.reset();
    // If the plan is unchanged now, for example just after a save, this state becomes the saved
    // one.
    if (!p.flagGEAENDERT)
        saved_ = current_;
    remember(p);
    return added;
}

std::optional<Action> UndoHistory::undoAction() const {
    if (!canUndo())
        return std::nullopt;
    // The action of the current state is the step an undo would take back; redoAction reports the
    // next state's action.
    return states_[current_].action;
}

std::optional<Action> UndoHistory::redoAction() const {
    if (!canRedo())
        return std::nullopt;
    return states_[current_ + 1].action;
}

bool UndoHistory::undo(core::Planner& p) {
    // Short-circuits: moveTo is never reached during a gesture or at either end of the list.
    return canUndo() && !gestureInProgress(p) && moveTo(p, current_ - 1);
}

bool UndoHistory::redo(core::Planner& p) {
    return canRedo() && !gestureInProgress(p) && moveTo(p, current_ + 1);
}

bool UndoHistory::moveTo(core::Planner& p, size_t index) {
    // Guards against re-entry from events that restorePlan itself runs.
    if (restoring_)
        return false;
    const Snapshot& s = states_[index];
    // The snapshot holds no cameras: the header keeps the live ones.
    Recordset kopf = platform::adtg::load(qUncompress(s.kopf));
    const Recordset live = currentRecords(p).kopf;
    for (size_t i = 0; i < kopf.columns.size(); ++i) {
        const int from = live.columnIndex(kopf.columns[i].name);
        // A camera value is copied only when the live header has that column and both sides have a
        // row; otherwise the snapshot's zero stays.
        if (cameraField(kopf.columns[i].name) && from >= 0 && !kopf.rows.empty() && !live.rows.empty())
            kopf.rows.front().values[i] = live.rows.front().values[static_cast<size_t>(from)];
    }
    // restoring_ makes afterAction ignore the events the restore causes. It is cleared on both
    // exits, including a rethrown exception.
    restoring_ = true;
    bool restored = false;
    try {
        restored = plans::restorePlan(p, kopf, platform::adtg::load(qUncompress(s.pos)), s.fileName,
                                      plans::RestoreMode::InPlace, &s.hidden);
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    // A failed restore leaves current_ and the flag as they were.
    if (!restored)
        return false;
    current_ = index;
    // For example, with saved_ 2, moving to 1 sets the flag and moving back to 2 clears it.
    p.flagGEAENDERT = current_ != saved_;
    // Re-read from the live tables, so the next describeChange compares against what the restore
    // actually built, live cameras included.
    currentRecords_ = currentRecords(p);
    named_.reset();
    // Cleared so the next edit starts a new step instead of merging into the restored one.
    stepInput_.reset();
    remember(p);
    return true;
}

size_t UndoHistory::memoryBytes() const {
    size_t total = 0;
    for (const Snapshot& s : states_)
        total += s.bytes() + static_cast<size_t>(s.fileName.size()) * sizeof(QChar) + sizeof(Snapshot);
    return total;
}

} // namespace undo
