#pragma once

#include <QFont>
#include <QTranslator>

#include <memory>
#include <optional>
#include <string>

namespace velmora::platform {

// Qt in the language of a locale: its own texts (the standard buttons of
// message boxes, the colour dialog) from the translations installed with Qt
// (Debian's qt6-translations-l10n), and an application font that writes the
// language's script with a face made for it (Noto Sans CJK JP for Japanese,
// say), so that the dialogs, whose sizes follow the font, make room for it.
// What it changed is undone when the object goes.
class QtLanguage {
public:
    QtLanguage();
    ~QtLanguage();
    QtLanguage(const QtLanguage&) = delete;
    QtLanguage& operator=(const QtLanguage&) = delete;

    // Replaces the language in use by the one of a locale such as "de_DE" or
    // "zh_Hant_TW". An empty name gives Qt's English and the font it had; so
    // does a process without a QGuiApplication. True when a translation of
    // Qt's texts is in use.
    bool Use(const std::string& localeName);

private:
    std::unique_ptr<QTranslator> translator_;
    std::optional<QFont> originalFont_;
};

}  // namespace velmora::platform
