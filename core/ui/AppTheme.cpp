#include "core/ui/AppTheme.h"

#include "core/ui/AppStyle.h"
#include "platform/ui/PhoneStyle.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QtDebug>

namespace AppTheme {

namespace {

QString sheetValue(const AppStyle::SheetColour &colour)
{
    // Opaque colours use AppStyle's own CSS form; a translucent one is written as rgba() with
    // QColor's integer channels, alpha included.
    if (colour.alpha >= 1.0)
        return AppStyle::css(colour.rgb);
    const QColor c = AppStyle::color(colour.rgb, colour.alpha);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

const QHash<QString, QString> &values()
{
    // Built on first use and kept for the process; a size inserted under a colour's name replaces
    // that colour, as QHash::insert overwrites.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> named;
        for (const AppStyle::SheetColour &colour : AppStyle::kSheetColours)
            named.insert(QLatin1StringView(colour.name), sheetValue(colour));
        for (const AppStyle::SheetSize &size : AppStyle::kSheetSizes)
            named.insert(QLatin1StringView(size.name), QStringLiteral("%1px").arg(size.pixels));
        return named;
    }();
    return table;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QString resolve(const QString &text)
{
    // A plain scan rather than regular expressions: every start runs it, and they would page in
    // a matcher of their own for it alone.
    const QStringView sheet(text);
    QString resolved;
    resolved.reserve(sheet.size());
    qsizetype from = 0;
    for (qsizetype at = 0; at < sheet.size();) {
        if (sheet[at] != u'/' && sheet[at] != u'@') {
            ++at;
            continue;
        }
        const qsizetype commentEnd = sheet.sliced(at).startsWith(u"/*") ? sheet.indexOf(u"*/", at + 2) : -1;
        if (commentEnd >= 0) {
            resolved += sheet.sliced(from, at - from);
            from = at = commentEnd + 2;
        } else if (sheet[at] == u'@' && at + 1 < sheet.size() && isAsciiLetter(sheet[at + 1])) {
            // A name is a letter followed by letters or digits: in "@accent2;" it is "accent2",
            // and end stops at the ';'.
            qsizetype end = at + 2;
            while (end < sheet.size() && (isAsciiLetter(sheet[end]) || (sheet[end] >= u'0' && sheet[end] <= u'9')))
                ++end;
            resolved += sheet.sliced(from, at - from);
            const auto value = values().constFind(sheet.sliced(at + 1, end - at - 1).toString());
            if (value == values().constEnd()) {
                qWarning().noquote() << "style sheet: no value named" << sheet.sliced(at, end - at);
                resolved += sheet.sliced(at, end - at);
            } else {
                resolved += *value;
            }
            from = at = end;
        } else {
            ++at;
        }
    }
    resolved += sheet.sliced(from);
    return resolved;
}

QString styleSheet()
{
    static const QString sheet = [] {
        QFile file(QStringLiteral(":/style/app.qss"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("style sheet: the application's sheet is missing from the resources");
            return QString();
        }
        return resolve(QString::fromUtf8(file.readAll()));
    }();
    return sheet;
}

namespace {

bool &sheetWaits()
{
    static bool waits = false;
    return waits;
}

void applySheet()
{
    sheetWaits() = false;
    // setStyleSheet restyles every widget, so it is skipped when the same text is already in
    // place.
    if (qApp->styleSheet() != styleSheet())
        qApp->setStyleSheet(styleSheet());
}

} // namespace

void install(Sheet sheet)
{
    PhoneStyle::install();
    const bool sheetInPlace = !qApp->styleSheet().isEmpty() && qApp->styleSheet() == styleSheet();
    if (sheetInPlace)
        return;
    // Under an application style sheet a widget no longer takes its parent's palette: whatever
    // fills its own background (a scroll area's page, a panel) shows the application's ground,
    // which is the screens' white.
    QPalette ground = QApplication::palette();
    ground.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    QApplication::setPalette(ground);
    if (sheet == Sheet::WithTheFirstRole && qApp->styleSheet().isEmpty())
        sheetWaits() = true;
    else
        applySheet();
}

void roleTaken()
{
    if (sheetWaits())
        applySheet();
}

} // namespace AppTheme
