/*
 * Loads the Simplified Chinese translation of one Qt module from a folder and installs it on the
 * application, which owns it; if loading fails, it warns once, deletes the translator and returns
 * false.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

bool QtTranslations::install(const QString &module, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), module, QStringLiteral("_"), folder)) {
        qWarning().noquote() << "Qt's own" << module << "texts stay in English: no Simplified Chinese translation in"
                             << folder;
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
