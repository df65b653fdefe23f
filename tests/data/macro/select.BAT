@echo off
REM #jww
REM #h1
