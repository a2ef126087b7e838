#include "platform/gui/QtLanguage.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "platform/FontFaces.h"
#include "platform/Locale.h"

namespace velmora::platform {

QtLanguage::QtLanguage() = default;

QtLanguage::~QtLanguage()
{
    Use("");
}

bool QtLanguage::Use(const std::string& localeName)
{
    translator_.reset();  // a translator leaves the application as it goes
    if (!QGuiApplication::instance())
        return false;
    if (!originalFont_)
        originalFont_ = QGuiApplication::font();
    QFont font = *originalFont_;
    if (!localeName.empty()) {
        // Only a language whose script the usual face lacks changes the font.
        const std::string family = ScriptFaceForLanguage(font.family().toStdString(), LanguageTag(localeName));
        if (!family.empty())
            font.setFamily(QString::fromStdString(family));
    }
    QGuiApplication::setFont(font);
    if (localeName.empty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // QLocale gives the names to try, most specific first: zh_Hant_TW finds qtbase_zh_TW.
    if (!translator->load(QLocale(QString::fromStdString(localeName)), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    return true;
}

}  // namespace velmora::platform
