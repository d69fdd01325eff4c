// Finding and changing the POS record of an article: every row is linked to
// its scene object by IDENT, the object's name.
#pragma once

#include "core/planner.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

namespace plans {

// Stands tablePOS on the record whose IDENT is the article's name.  False,
// with the cursor left where it was, when there is none.
bool locatePOS(core::Planner& p, const platform::scene::SceneObject* article);

// Locates the article's record and writes the fields into it.  False (and
// nothing written) when there is no record.
bool storePOS(core::Planner& p, const platform::scene::SceneObject* article,
              std::initializer_list<std::pair<const char*, QVariant>> fields);

// Locates the article's record and deletes it.  False when there is none.
bool deletePOS(core::Planner& p, const platform::scene::SceneObject* article);

} // namespace plans
