/*
 * Checks that QtLanguage switches Qt's standard button texts and the application font with the
 * locale. Both are state of the whole application, so the tests read them through a fresh dialog
 * box and QGuiApplication::font() after each call to Use, and each call has to replace what the
 * one before it set.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>

#include "platform/gui/QtLanguage.h"

using velmora::platform::QtLanguage;

namespace {

// The box is built anew for each call, so its button takes its text from the translation in force
// at that moment.
QString CancelText()
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

}  // namespace

TEST(QtLanguage, StandardTextsFollowTheLocaleUntilReplaced)
{
    QtLanguage language;
    EXPECT_TRUE(language.Use("de_DE"));
    EXPECT_EQ(CancelText(), "Abbrechen");
    EXPECT_TRUE(language.Use("zh_Hant_TW"));
    EXPECT_EQ(CancelText(), QString::fromUtf8("取消"));
    language.Use("en_US");  // Qt's own language
    EXPECT_EQ(CancelText(), "Cancel");
    EXPECT_TRUE(language.Use("fr_CA"));  // another country of a language Qt has
    EXPECT_EQ(CancelText(), "Annuler");
    EXPECT_FALSE(language.Use(""));
    EXPECT_EQ(CancelText(), "Cancel");
}

// Japanese and Chinese get a face made for their script, each its own; a
// language that the usual face writes keeps it.
TEST(QtLanguage, TheFontFollowsTheScript)
{
    const QFont usual = QGuiApplication::font();
    {
        // The inner scope ends the object's life before the last checks, which expect its
        // destruction to bring back the usual font and the English texts.
        QtLanguage language;
        language.Use("ru_RU");
        EXPECT_EQ(QGuiApplication::font(), usual);
        language.Use("ja_JP");
        EXPECT_TRUE(QGuiApplication::font().family().contains("CJK JP"))
            << QGuiApplication::font().family().toStdString();
        EXPECT_EQ(QGuiApplication::font().pointSizeF(), usual.pointSizeF());
        language.Use("zh_CN");
        EXPECT_TRUE(QGuiApplication::font().family().contains("CJK SC"))
            << QGuiApplication::font().family().toStdString();
        language.Use("zh_Hant_TW");
        EXPECT_TRUE(QGuiApplication::font().family().contains("CJK TC"))
            << QGuiApplication::font().family().toStdString();
    }
    EXPECT_EQ(QGuiApplication::font(), usual);
    EXPECT_EQ(CancelText(), "Cancel");
}
