SELECT @Heading@ AS Heading,
       'ABN: ' || @ABN@ AS HEADING_ABN,
       iif(@TFN@ = '', '', 'Tax file number: ' || @TFN@) AS HEADING_TFN,
       @FinYear@ AS FinYear,
       @A@ AS A, @B@ AS B, @C@ AS C, @D@ AS D, @E@ AS E, @F@ AS F,
       @G@ AS G, @H@ AS H, @I@ AS I, @J@ AS J, @K@ AS K,
       @L@ AS L, @M@ AS M, @N@ AS N, @O@ AS O, @P@ AS P, @Q@ AS Q,
       @R@ AS R, @S@ AS S, @T@ AS T
FROM tblSystem
WHERE 1 = 1
