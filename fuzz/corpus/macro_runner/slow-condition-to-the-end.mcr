QelvraM acráÚ
DRAW(}while(ˇˇˇà,0|ro
DRhhhhhhhhhhhhW,0,2vra!=hhhDRAhhhhhhhhhh££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££hhhhhhW|0,,0,2vra ≥ûúçœ”œ⁄0,2vra Macroohhhacro
DRhhhhhhhhhhhhW,0,2vra!=hhhDRAhhhhhhhhhh££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££££hhhhhhW,0,2vra!=LINE(5,0,"0,0)!=
