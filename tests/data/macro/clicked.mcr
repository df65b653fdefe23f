Qelvra Macro
DRAW(
float w = 500;
:LINE(0, mousex, mousey, mousex2, mousey2, 0, 0);
:ELLIPSE(0, mousex2, mousey2, w, 1, 0, 360, 0);
)
END MACRO
