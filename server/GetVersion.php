{
  "version": {
    "ver": "3.0"
  }
}
