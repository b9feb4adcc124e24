// How the link laid out the program's code: the functions a start runs
// (shell/start-functions.txt) lie together, so that a start pages in little else.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray readelf(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("readelf"), arguments + QStringList{QStringLiteral(STAFFRIDE_APP_BIN)});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return tool.readAllStandardOutput();
}

// The section number of the program's code.
QByteArray codeSection()
{
    for (const QByteArray &line : readelf({QStringLiteral("-SW")}).split('\n')) {
        const QList<QByteArray> fields = line.simplified().replace("[ ", "[").split(' ');
        if (fields.size() > 1 && fields[1] == ".text")
            return fields[0].mid(1, fields[0].size() - 2);
    }
    return {};
}

struct Function
{
    quint64 size = 0;
    QSet<QByteArray> names;
};

// The functions in the code by their address, each with its size and every name it goes by.
QMap<quint64, Function> functionsInCode()
{
    const QByteArray section = codeSection();
    QMap<quint64, Function> functions;
    for (const QByteArray &line : readelf({QStringLiteral("-sW")}).split('\n')) {
        // Num: Value Size Type Bind Vis Ndx Name
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8 || fields[3] != "FUNC" || fields[6] != section)
            continue;
        Function &function = functions[fields[1].toULongLong(nullptr, 16)];
        function.size = std::max(function.size, fields[2].toULongLong(nullptr, 0));
        function.names.insert(fields[7]);
    }
    return functions;
}

QSet<QByteArray> startFunctions()
{
    QFile file(QStringLiteral(STAFFRIDE_SOURCE_DIR "/shell/start-functions.txt"));
    QSet<QByteArray> names;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                names.insert(line);
        }
    }
    return names;
}

TEST(ProgramLayout, TheFunctionsAStartRunsLieTogether)
{
    const QSet<QByteArray> listed = startFunctions();
    const QMap<quint64, Function> functions = functionsInCode();
    ASSERT_GT(listed.size(), 100);
    ASSERT_GT(functions.size(), 1000) << "the program's symbol table";

    qsizetype found = 0;
    quint64 size = 0, first = ~quint64(0), end = 0;
    for (auto function = functions.cbegin(); function != functions.cend(); ++function) {
        const qsizetype names = std::count_if(function->names.cbegin(), function->names.cend(),
                                              [&](const QByteArray &name) { return listed.contains(name); });
        if (!names)
            continue;
        found += names;
        size += function->size;
        first = std::min(first, function.key());
        end = std::max(end, function.key() + function->size);
    }
    // Most of the list still names functions of the program: after changes to what a start runs,
    // scripts/start-functions.sh writes it again.
    EXPECT_GT(found, listed.size() * 3 / 4)
        << found << " of " << listed.size() << " listed functions are in the program";
    // Little else lies among them: a function that shares its section with one of them (a thunk,
    // a resource's clean-up) at most.
    ASSERT_GT(size, 0u);
    EXPECT_LT(end - first, size * 11 / 10)
        << "the functions a start runs take " << size << " bytes, spread over " << end - first;
}

} // namespace
