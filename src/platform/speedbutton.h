// Palette buttons that stay pressed: a down state set by the program without
// running the click handler, a left position, and a picture (glyph).
#pragma once
#include <QImage>
#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent, const char* name, int left = 0, int top = 0, int size = 25);

    bool Down() const { return isChecked(); }
    void SetDown(bool down);          // no click handler runs
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& glyph);
    int GroupIndex = 0;               // buttons of one group release each other
    bool AllowAllUp = true;

signals:
    void Click();                     // the user pressed the button

private:
    QImage glyph_;
};
