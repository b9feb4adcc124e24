/*
 * Finds getters and setters, each written on one line in the layers' headers, whose name nothing
 * else in the tree uses. unused first scans every header under the five layers, with comments
 * removed, line by line against a getter pattern and a setter pattern, and records the file, line
 * and name of each match. It then counts every identifier-shaped word in the headers and sources
 * of the layers, tests, benches and fuzz targets. An accessor whose name occurs at most once, its
 * own definition, is reported.
 */
#include "AccessorUse.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// Accessors are sought only in kLayers, but uses count from all of kUsers.
const QStringList kLayers = {"platform", "core", "mobility", "shell", "devserver"};
const QStringList kUsers = kLayers + QStringList{"tests", "bench", "fuzz"};

// The file's text without its comments.
QString code(const QString &path)
{
    // An unreadable file gives empty text, so it adds neither accessors nor uses.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Comments are stripped so that a name mentioned only in a comment does not count as a use.
    // The lazy block form ends at the first closing mark.
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(file.readAll()).replace(comments, QString());
}

QStringList sources(const QDir &root, const QStringList &folders, const QStringList &patterns)
{
    QStringList paths;
    for (const QString &folder : folders) {
        QDirIterator files(root.filePath(folder), patterns, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            paths.append(files.next());
    }
    return paths;
}

} // namespace

namespace AccessorUse {

QList<Unused> unused(const QDir &root)
{
    // `Type name() const { return m_...; }` and `void setName(Type value) { m_... = ...; }`; an
    // override is called by its base's users, which this check cannot see.
    static const QRegularExpression getter(QStringLiteral(
        R"(^\s*(?!virtual\b|static\b)[\w:<>,*& ]+?[\s*&](\w+)\(\)\s*const\s*\{\s*return\s+m_[^;{}]*;\s*\}\s*$)"));
    static const QRegularExpression setter(
        QStringLiteral(R"(^\s*void\s+(\w+)\([^()]*\)\s*\{\s*m_\w+\s*=\s*[^;{}]*;\s*\}\s*$)"));

    QList<Unused> accessors;
    for (const QString &path : sources(root, kLayers, {"*.h"})) {
        const QStringList lines = code(path).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            for (const QRegularExpression *shape : {&getter, &setter}) {
                const QRegularExpressionMatch match = shape->match(lines.at(i));
                if (match.hasMatch())
                    accessors.append({root.relativeFilePath(path), i + 1, match.captured(1)});
            }
        }
    }

    QHash<QString, int> occurrences;
    // Seeding only accessor names keeps the second pass from counting every other word. Two
    // accessors with the same name share one count.
    for (const Unused &accessor : accessors)
        occurrences.insert(accessor.name, 0);
    static const QRegularExpression word(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    for (const QString &path : sources(root, kUsers, {"*.h", "*.cpp"})) {
        const QString text = code(path);
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const auto found = occurrences.find(it.next().captured());
            if (found != occurrences.end())
                ++*found;
        }
    }

    QList<Unused> unused;
    for (const Unused &accessor : accessors) {
        // A name seen once is only its own definition. A second occurrence anywhere, even an
        // unrelated member with the same name, counts as a use.
        if (occurrences.value(accessor.name) <= 1)
            unused.append(accessor);
    }
    return unused;
}

} // namespace AccessorUse
