Qelvra Macro
DRAW(
int n=0;
while(1==1)
{
n=n+1;
if((n>5)||(n<0))
:LINE(0,n,n,mousex,mousey,0,0);
}
)
END MACRO
