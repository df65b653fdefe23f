// Confirmation of turning the 3D view into a flat drawing; a new instance at every call.
#pragma once
#include <QDialog>

class TD3kakunin : public QDialog {
    Q_OBJECT
public:
    explicit TD3kakunin(QWidget* owner) : QDialog(owner) {
        setObjectName("D3kakunin");
        setWindowTitle(QStringLiteral("２次元変換確認"));
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ~TD3kakunin() override;
};

inline TD3kakunin* D3kakunin = nullptr;
inline TD3kakunin::~TD3kakunin() {
    if (D3kakunin == this) D3kakunin = nullptr;
}
