// The main window's status bar: panels of fixed width, text drawn by the
// bar except for panels that the owner draws.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <QWidget>

class TStatusLine : public QWidget {
    Q_OBJECT
public:
    struct Panel {
        std::string Text;
        int Width = 50;
        Qt::Alignment Alignment = Qt::AlignLeft;
        bool OwnerDrawn = false;
    };

    explicit TStatusLine(QWidget* parent);
    std::vector<Panel> Panels;
    // Draws an owner-drawn panel: (painter, panel index, panel rectangle).
    std::function<void(QPainter&, int, const QRect&)> OnDrawPanel;

    const std::string& Text(int panel) const { return Panels.at(panel).Text; }
    void SetText(int panel, const std::string& text);   // repaints on the next paint pass
    QRect PanelRect(int panel) const;

protected:
    void paintEvent(QPaintEvent*) override;
};
