#!/usr/bin/python3
# Makes the small pictures the picture-import tests read: a 3 x 2 picture of
# known colours as GIF, PNG and JPEG.
from PIL import Image

pixels = [(255, 0, 0), (0, 128, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0), (255, 255, 0)]
img = Image.new("RGB", (3, 2))
img.putdata(pixels)
img.save("three_by_two.png")
img.quantize(colors=8).save("three_by_two.gif")
img.save("three_by_two.jpg", quality=95)
