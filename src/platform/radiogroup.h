// A framed group of radio buttons chosen by index, one item a line.
#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget* parent, const char* name, const QString& caption, const QStringList& items);
    int ItemIndex() const;             // -1 while no item is chosen
    void SetItemIndex(int index);      // -1 chooses none
    int Count() const;

private:
    QButtonGroup* group_;
};
