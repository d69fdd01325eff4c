// Reading the tree files and putting them into the tree controls.
#include "catalog/category_trees.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <optional>

namespace catalog {

namespace {

// Line numbers are 1-based, and an empty source is reported as "tree data".
QString lineError(const QString& source, int line, const QString& what) {
    return QStringLiteral("%1, line %2: %3").arg(source.isEmpty() ? QStringLiteral("tree data") : source).arg(line).arg(what);
}

// Only the exact texts "0" and "1" are accepted. " 1" or "true" throws.
int flagColumn(const QString& value, const QString& source, int line, const char* column) {
    if (value == "0")
        return 0;
    if (value == "1")
        return 1;
    throw TreeDataError(lineError(source, line, QStringLiteral("%1 must be 0 or 1, not \"%2\"").arg(column, value))
                            .toStdString());
}

// Each index stays -1 until its header name is found. count is the header's field count, which
// every data line must match exactly.
struct Columns {
    int level = -1, captionDe = -1, captionEn = -1, key = -1, tag = -1, checkBox = -1;
    int count = 0;
};

// All six names must be present, in any order, or the header line throws. For a repeated name,
// indexOf takes the first occurrence. Extra columns are allowed but still count toward count.
Columns headerColumns(const QStringList& header, const QString& source, int line) {
    Columns c;
    c.count = static_cast<int>(header.size());
    const std::array<std::pair<const char*, int*>, 6> wanted{{{"LEVEL", &c.level},
                                                               {"CAPTION_DE", &c.captionDe},
                                                               {"CAPTION_EN", &c.captionEn},
                                                               {"KEY", &c.key},
                                                               {"TAG", &c.tag},
                                                               {"CHECKBOX", &c.checkBox}}};
    for (const auto& [name, index] : wanted) {
        *index = static_cast<int>(header.indexOf(QString::fromLatin1(name)));
        if (*index < 0)
            throw TreeDataError(lineError(source, line, QStringLiteral("header lacks column %1").arg(name)).toStdString());
    }
    return c;
}

} // namespace

std::vector<core::TreeNode> parseTree(const QString& text, CaptionLanguage language, const QString& source) {
    std::vector<core::TreeNode> nodes;
    // lastAtLevel always has one entry per level of the branch that is open now, so its size is
    // the depth a child may reach.
    std::vector<int> lastAtLevel; // index of the latest node per 0-based level
    std::optional<Columns> columns;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Dropping the trailing CR lets files with CRLF line ends parse the same.
        if (line.endsWith('\r'))
            line.chop(1);
        const int lineNo = i + 1;
        // Lines of only whitespace are skipped. A comment needs '#' in the very first column.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split('\t');
        if (!columns) {
            // The first line that is neither blank nor a comment is taken as the header.
            columns = headerColumns(fields, source, lineNo);
            continue;
        }
        if (fields.size() != columns->count)
            throw TreeDataError(
                lineError(source, lineNo, QStringLiteral("%1 columns instead of %2").arg(fields.size()).arg(columns->count))
                    .toStdString());
        bool ok = false;
        // LEVEL is 1-based in the file. A non-number or 0 becomes invalid here and throws.
        const int level = fields[columns->level].toInt(&ok) - 1;
        if (!ok || level < 0)
            throw TreeDataError(lineError(source, lineNo, QStringLiteral("bad LEVEL")).toStdString());
        // A node may go at most one level deeper than the open branch. The first data line must be
        // LEVEL 1, and after a LEVEL 2 node a LEVEL 4 node throws.
        if (level > static_cast<int>(lastAtLevel.size()))
            throw TreeDataError(lineError(source, lineNo, QStringLiteral("LEVEL skips a level")).toStdString());

        core::TreeNode node;
        // Only the caption of the chosen language is checked for emptiness. The other language's
        // column may be blank.
        node.caption = fields[language == CaptionLanguage::German ? columns->captionDe : columns->captionEn];
        // The key is trimmed, but the caption is kept exactly as written.
        node.key = fields[columns->key].trimmed();
        node.tag = flagColumn(fields[columns->tag], source, lineNo, "TAG");
        node.hasCheckBox = flagColumn(fields[columns->checkBox], source, lineNo, "CHECKBOX") == 1;
        node.level = level;
        // The parent is the latest node one level up. The check above guarantees that entry
        // exists.
        node.parent = level == 0 ? -1 : lastAtLevel[static_cast<size_t>(level - 1)];
        if (node.caption.isEmpty())
            throw TreeDataError(lineError(source, lineNo, QStringLiteral("empty caption")).toStdString());

        // Deeper entries are dropped so later nodes cannot attach to a closed branch. After levels
        // 1, 2, 3, 2 the vector holds two entries, so a following LEVEL 4 throws.
        lastAtLevel.resize(static_cast<size_t>(level));
        lastAtLevel.push_back(static_cast<int>(nodes.size()));
        nodes.push_back(std::move(node));
    }
    // Text made only of blank or comment lines has no header and throws, reported at the last
    // line.
    if (!columns)
        throw TreeDataError(lineError(source, static_cast<int>(lines.size()), QStringLiteral("no header")).toStdString());
    return nodes;
}

std::vector<core::TreeNode> storedTree(const QString& treeName) {
    const QString path = QStringLiteral(":/catalog/trees/%1.tsv").arg(treeName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TreeDataError(QStringLiteral("cannot read %1").arg(path).toStdString());
    // Only these two names get English captions. Every other name, including unknown ones, is
    // parsed as German.
    const bool english = treeName == "tvPLANENE" || treeName == "tv3DE";
    return parseTree(QString::fromUtf8(file.readAll()), english ? CaptionLanguage::English : CaptionLanguage::German,
                     path);
}

void loadTrees(core::Ui& ui) {
    // A TreeDataError from any tree escapes here, and trees filled before it keep their new nodes.
    for (const char* name : {"tvPLANEN", "tv3D", "tvPLANENE", "tv3DE"}) {
        auto& tree = ui[QString::fromLatin1(name)];
        tree.nodes = storedTree(QString::fromLatin1(name));
        // The selection is an index into the old nodes, so it is reset with every new node list.
        tree.selectedNode = -1;
        tree.touch();
    }
    ui["tvPLANENE"].visible = false;
    ui["tv3DE"].visible = false;
}

void collapseTrees(core::Ui& ui) {
    for (const char* name : {"tvPLANEN", "tv3D"}) {
        auto& tree = ui[QString::fromLatin1(name)];
        for (auto& node : tree.nodes)
            node.expanded = false;
        tree.touch();
    }
}

void useEnglishTrees(core::Ui& ui) {
    const std::array<std::pair<const char*, const char*>, 2> copies{{{"tvPLANEN", "tvPLANENE"}, {"tv3D", "tv3DE"}}};
    for (const auto& [target, english] : copies) {
        auto& tree = ui[QString::fromLatin1(target)];
        // The nodes are copied as a whole, so the targets take on whatever state the English nodes
        // carry.
        tree.nodes = ui[QString::fromLatin1(english)].nodes;
        tree.selectedNode = -1;
        tree.touch();
    }
}

// This is a linear scan, so with duplicate keys the earliest node wins.
int findNode(const core::ControlState& tree, const QString& key) {
    for (size_t i = 0; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].key == key)
            return static_cast<int>(i);
    return -1;
}

} // namespace catalog
