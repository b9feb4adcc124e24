#pragma once

#include <QString>

// The application's look, put in place once at start: the phone's way of drawing (PhoneStyle)
// under the application's style sheet, the resource ":/style/app.qss" with its "@name"s filled
// in from AppStyle. Widgets take their part of it by role (StyleRole).
namespace AppTheme {

// When the sheet itself is put in place: at once, or when a widget first takes a role (a first
// screen without any, the launch screen, is then drawn without reading the sheet at all).
enum class Sheet { Now, WithTheFirstRole };

// Makes it the whole application's look; later calls change nothing.
void install(Sheet sheet = Sheet::Now);
// A widget is taking a role (StyleRole): a sheet that waits for one is put in place first.
void roleTaken();
// The sheet as applied.
QString styleSheet();
// A sheet's text without its comments and with every "@name" of AppStyle's tables replaced by
// its value; a name that is not there is left as it is (and warned of).
QString resolve(const QString &sheet);

} // namespace AppTheme
