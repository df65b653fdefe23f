Qelvra Macro
DIALOG(
TITLE="ê°ñ@";
INPUT(I,ïù,w);
)
DRAW(
for(i = 0; i < 3; i++)
{
:LINE(0, i*10, 0, i*10, 100, 0, 0);
}
)
END MACRO
