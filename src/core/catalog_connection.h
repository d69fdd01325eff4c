// The catalog connection with its standing queries and plan tables, as the
// main window owns them.  Opened during the set-up and kept open for the
// whole run.  The operations on them live in src/catalog.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/media/mesh_data.h"
#include "platform/scene/picture.h"

#include <QHash>
#include <QImage>

#include <map>
#include <memory>

namespace core {

struct CatalogConnection {
    platform::db::Connection ADOConnection1;

    platform::db::Query queryALIST{ADOConnection1, "SELECT * FROM ALIST ORDER BY ARTNRNEU;"};
    platform::db::Query queryARTIKELINFO{ADOConnection1, "SELECT * FROM ALIST ORDER BY ARTNR;"};
    platform::db::Query queryTEST{ADOConnection1, "SELECT * FROM ALIST"};
    platform::db::Query queryPLIST{ADOConnection1, "SELECT * FROM PLIST;"};
    // The blob tables keep their blobs in the file: each is read when its
    // row is asked for (see CatalogConnection()).
    platform::db::Query queryMESH{ADOConnection1, "SELECT * FROM MESH;"};
    platform::db::Query queryTEXTURE{ADOConnection1, "SELECT * FROM TEXTURE ORDER BY IDENT"};
    platform::db::Query queryTHUMB{ADOConnection1, "SELECT * FROM THUMB ORDER BY IDENT;"};
    platform::db::Query queryGRIFF{ADOConnection1, "SELECT * FROM GRIFF ORDER BY ARTNR;"};
    platform::db::Query queryFRONT{ADOConnection1, "SELECT * FROM FRONT"};
    platform::db::Query queryFRONTART{ADOConnection1, "SELECT * FROM FRONTART"};

    platform::db::Table tablePOS{ADOConnection1, "POS"};
    platform::db::Table tableKOPF{ADOConnection1, "KOPF"};
    platform::db::Table tableKOPFTEMP{ADOConnection1, "KOPFTEMP"};
    platform::db::Table tablePOSTEMP{ADOConnection1, "POSTEMP"};

    // Pictures by IDENT, shared with every material that shows them (each
    // holds its row's JPEG, not the decoded pixels); decoded meshes by IDENT
    // (the scene holds them anyway), each catalog row read once.
    QHash<QString, platform::scene::Picture> textureCache;
    std::map<QString, std::shared_ptr<const platform::media::MeshData>> meshCache;

    CatalogConnection() {
        queryMESH.readBlobsPerRow("MESH", "IDENT");
        queryTEXTURE.readBlobsPerRow("TEXTURE", "IDENT");
        queryTHUMB.readBlobsPerRow("THUMB", "IDENT");
    }
};

} // namespace core
