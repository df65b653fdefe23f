// The screen cursor is one for the whole program: a number shows its shape
// until the default gives each control its own cursor back.
#include <gtest/gtest.h>
#include <QApplication>
#include "platform/cursors.h"

TEST(ScreenCursor, EachNumberShowsItsShapeAndTheDefaultShowsNone) {
    ScreenCursors[3] = QCursor(Qt::CrossCursor);
    const std::pair<int, Qt::CursorShape> cases[] = {
        {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor}, {crSizeNWSE, Qt::SizeFDiagCursor},
        {crSizeWE, Qt::SizeHorCursor},     {crHourGlass, Qt::WaitCursor}, {3, Qt::CrossCursor},
        {-42, Qt::ArrowCursor},
    };
    for (const auto& [number, shape] : cases) {
        ShowScreenCursor(number);
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << number;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), shape) << number;
        EXPECT_EQ(IsSizingCursor(number), number <= -6 && number >= -9) << number;
    }
    ShowScreenCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
