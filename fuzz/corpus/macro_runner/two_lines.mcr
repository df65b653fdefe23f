// “ñ–{‚Ìü

   
Qelvra Macro 
DRAW(
PENCOLOR = red;  // Ô
:LINE(0, 0,0, 100,100, 0,0);
:TEXT(10,20,0,3.5,3,"•Ç A");
)
END MACRO
‚±‚ê‚Í–³Ž‹
