 Qelvra Macro
DRAW(
:LINE(0,0,0,100,100,0,0);
)
END MACRO
