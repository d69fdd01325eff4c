// POS records located by IDENT.
#include "plans/pos_record.h"

namespace plans {

// False without an article, without p.catalog or when tablePOS is not open; otherwise the row is
// found by IDENT matching the object's name.
bool locatePOS(core::Planner& p, const platform::scene::SceneObject* article) {
    if (!article || !p.catalog)
        return false;
    auto& pos = p.db().tablePOS;
    return pos.isOpen() && pos.locate(QStringLiteral("IDENT"), article->name);
}

bool storePOS(core::Planner& p, const platform::scene::SceneObject* article,
              std::initializer_list<std::pair<const char*, QVariant>> fields) {
    if (!locatePOS(p, article))
        return false;
    auto& pos = p.db().tablePOS;
    // edit runs only after a successful locate, so the fields land in the article's own row.
    pos.edit();
    for (const auto& [field, value] : fields)
        pos.setValue(QString::fromLatin1(field), value);
    pos.post();
    return true;
}

bool deletePOS(core::Planner& p, const platform::scene::SceneObject* article) {
    if (!locatePOS(p, article))
        return false;
    p.db().tablePOS.deleteCurrent();
    return true;
}

} // namespace plans
