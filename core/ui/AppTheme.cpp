#include "core/ui/AppTheme.h"

#include "core/ui/AppStyle.h"
#include "platform/ui/PhoneStyle.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtDebug>

namespace AppTheme {

namespace {

QString sheetValue(const AppStyle::SheetColour &colour)
{
    if (colour.alpha >= 1.0)
        return AppStyle::css(colour.rgb);
    const QColor c = AppStyle::color(colour.rgb, colour.alpha);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

const QHash<QString, QString> &values()
{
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

} // namespace

QString resolve(const QString &text)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral("@([A-Za-z][A-Za-z0-9]*)"));
    const QString sheet = QString(text).remove(comment);
    QString resolved;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : name.globalMatch(sheet)) {
        resolved += QStringView(sheet).mid(from, match.capturedStart() - from);
        const auto value = values().constFind(match.captured(1));
        if (value == values().constEnd()) {
            qWarning().noquote() << "style sheet: no value named" << match.captured(0);
            resolved += match.captured(0);
        } else {
            resolved += *value;
        }
        from = match.capturedEnd();
    }
    resolved += QStringView(sheet).mid(from);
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

void install()
{
    PhoneStyle::install();
    if (qApp->styleSheet() == styleSheet())
        return;
    // Under an application style sheet a widget no longer takes its parent's palette: whatever
    // fills its own background (a scroll area's page, a panel) shows the application's ground,
    // which is the screens' white.
    QPalette ground = QApplication::palette();
    ground.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    QApplication::setPalette(ground);
    qApp->setStyleSheet(styleSheet());
}

} // namespace AppTheme
