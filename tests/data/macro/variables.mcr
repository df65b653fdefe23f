Qelvra Macro
DRAW(
int n = 3;
string s = "first";
)
END MACRO
