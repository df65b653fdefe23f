// The register dialog "設定登録" as the preset tests drive it.
#pragma once
#include <initializer_list>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include "dialogs/setteitoroku.h"

// The open register dialog refuses each name: it asks for another, empties
// its box and stays.
inline void ExpectNamesRefused(std::initializer_list<const char*> names) {
    TSetteiToroku* t = SetteiToroku;
    ASSERT_NE(t, nullptr);
    for (const char* refused : names) {
        SCOPED_TRACE(refused);
        t->Edit1->setText(QString::fromUtf8(refused));
        t->OKBtnClick();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_EQ(SetteiToroku, t);
        EXPECT_EQ(t->Label1->text().toStdString(), "同名の登録名があります。\n別の登録名をつけてください。");
        EXPECT_TRUE(t->Edit1->text().isEmpty());
    }
}
