Qelvra Macro
DRAW(
:LINE(0,0,0,10,10,0,0);
:LINE(0,0,0,20,20,0,0);
