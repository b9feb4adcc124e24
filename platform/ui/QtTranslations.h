#pragma once

#include <QLibraryInfo>
#include <QString>

// Qt's own texts in the application's language, Simplified Chinese: its standard dialogs (the
// photo library's file dialog), the context menus of text fields and web pages, the buttons of
// its button boxes. They come from Qt's translation files (Debian: qt6-translations-l10n).
class QtTranslations
{
public:
    // Installs the translation of one of Qt's modules ("qtbase", "qtwebengine") from folder on
    // the application; false, with one warning, when it cannot be loaded: those texts then stay
    // in English.
    static bool install(const QString &module,
                        const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
};
