Qelvra Macro
DIALOG(
TITLE=Door;
INPUT="W",R,W,900,W=+30,I=5;
CHECK="frame",F,1;
OUTPUT="area";
SELECT="kind",K,0,A=pick,a,
b,W=100;
RADIO="side",S,1,left,right,C=2;
TEXT="note";
SPACE;
BUTTON="OK",ok;
BUTTON="calc",calc;
ok{
CLOSE;
}
calc{
float A=W*2;
OUTPUT=A;
}
pick{
CHANGE SELECT="kind",K,0,x,y;
}
)
DRAW(
:LINE(0,0,0,W,W,0,0);
)
END MACRO
