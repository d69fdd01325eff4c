/*
 * Reloads the catalog queries, requerying open ones and opening closed ones, then empties the
 * texture and mesh caches.
 */
#include "articles/catalog_refresh.h"

namespace articles {

void buttonUPDATEClick(core::Planner& p) {
    auto& db = p.db();
    for (platform::db::Query* q : {&db.queryALIST, &db.queryPLIST, &db.queryTHUMB, &db.queryTEXTURE, &db.queryMESH,
                                   &db.queryFRONTART, &db.queryFRONT}) {
        if (q->isOpen())
            q->requery();
        else
            q->open();
    }
    db.textureCache.clear();
    db.meshCache.clear();
}

} // namespace articles
