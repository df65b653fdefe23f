@echo off
REM #jww
REM #hc abc # comment that is long
REM #h1
REM #1 point
REM #c/_,,
REM #e
:EXE1

prog.sh "a b" c
:EXE#x
