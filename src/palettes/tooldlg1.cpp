#include "palettes/tooldlg1.h"

TToolDlg1::TToolDlg1(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("ToolDlg1");
    setWindowTitle(QStringLiteral("ｽﾅｯﾌﾟ"));
    setFixedSize(53, 117);
    struct Row {
        TSpeedButton* TToolDlg1::*member;
        const char* name;
        const char* hint;
    };
    static const Row rows[] = {
        {&TToolDlg1::ChokkakuBtn, "ChokkakuBtn", "直角ｽﾅｯﾌﾟ(右クリック：詳細設定）"},
        {&TToolDlg1::TantenBtn, "TantenBtn", "端点ｽﾅｯﾌﾟ（右クリック：詳細設定）"},
        {&TToolDlg1::KotenBtn, "KotenBtn", "交点ｽﾅｯﾌﾟ"},
        {&TToolDlg1::ChutenBtn, "ChutenBtn", "中点ｽﾅｯﾌﾟ（右クリック：詳細設定）"},
        {&TToolDlg1::SuisenBtn, "SuisenBtn", "垂線ｽﾅｯﾌﾟ"},
        {&TToolDlg1::SenjoBtn, "SenjoBtn", "線上ｽﾅｯﾌﾟ"},
        {&TToolDlg1::SettenBtn, "SettenBtn", "接点ｽﾅｯﾌﾟ"},
        {&TToolDlg1::GridBtn, "GridBtn", "ｸﾞﾘｯﾄﾞｽﾅｯﾌﾟ"},
    };
    int i = 0;
    for (const Row& r : rows) {
        auto* b = new TSpeedButton(this, r.name, i % 2 ? 27 : 1, 17 + (i / 2) * 25, 25);
        b->setToolTip(QString::fromUtf8(r.hint));
        b->GroupIndex = 21 + i;
        b->AllowAllUp = true;
        this->*r.member = b;
        ++i;
    }
}
